/*
 * Fills a notice label with the translated error text, a line break and a link made from the code.
 */
#include "components/pages/errornotice.h"

#include "core/errortranslator.h"
#include "ui/customlabel.h"

void showErrorNotice(CustomLabel* notice, const ErrorTranslator& translator, const QString& linkText,
                     const QString& anchorPrefix, int code)
{
    notice->setLinkText(translator.errorMessage(code) + QLatin1Char('\n'), linkText,
                        anchorPrefix + QString::number(code));
}
