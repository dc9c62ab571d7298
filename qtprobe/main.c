/* qtprobe: prints the version of the Qt 5 core library that the dynamic
 * loader finds and exits 0, or exits 1 without a word when the library cannot
 * be loaded or has no version function. Arguments are ignored. */
#include <dlfcn.h>
#include <stdio.h>

typedef const char* (*VersionFunction)(void);

int main(void)
{
    void* library = dlopen("libQt5Core.so.5", RTLD_LAZY);
    if (!library)
        return 1;

    /* A stale error from the loader must not pass for a failed lookup. */
    (void)dlerror();
    VersionFunction version = (VersionFunction)dlsym(library, "qVersion");
    const char* text = dlerror() == NULL && version != NULL ? version() : NULL;
    /* Exit code 0 promises that the version was printed. */
    const int printed = text != NULL && printf("%s\n", text) >= 0 && fflush(stdout) == 0;

    dlclose(library);
    return printed ? 0 : 1;
}
