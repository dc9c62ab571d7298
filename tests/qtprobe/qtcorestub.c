/* Stand-ins for the Qt core library that qtprobe loads (see CMakeLists.txt). */

#ifdef QTCORESTUB_DEPENDENCY
int qtcorestub_dependency(void)
{
    return 1;
}
#else

#ifdef QTCORESTUB_NEEDS_DEPENDENCY
int qtcorestub_dependency(void);
#endif

int qtcorestub_marker(void)
{
#ifdef QTCORESTUB_NEEDS_DEPENDENCY
    return qtcorestub_dependency();
#else
    return 0;
#endif
}

#ifdef QTCORESTUB_VERSION
const char* qVersion(void)
{
    return QTCORESTUB_VERSION;
}
#endif

#endif
