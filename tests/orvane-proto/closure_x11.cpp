// Every schema header in one translation unit, followed by the X11 headers
// as a desktop program includes them: the schemas come first, since X11
// defines None as a macro and one message is named None. After X11, code
// spells that message with the underscore form.
#include "allschemas.h"

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define ORV_HAVE_XLIB 1
#endif

#include <string>

namespace orvtest {

bool closureWithX11(std::string* noneMessage)
{
#ifdef ORV_HAVE_XLIB
    static_assert(None == 0L, "the X11 macro is in force");
    *noneMessage = ov::FwMarkOptional_None::descriptor()->full_name();
    return true;
#else
    (void)noneMessage;
    return false;
#endif
}

} // namespace orvtest
