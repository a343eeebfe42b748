// Settings of the sanitizer runtime, compiled into sanitizer builds of the program and the
// tests. The suppressed leaks are allocations that Qt's platform plugins and font handling,
// and the C library's locale loading (a locale found through LOCPATH), keep for the life of
// the process by design.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n"
           "leak:libqxcb.so\n"
           "leak:libQt5XcbQpa.so\n"
           "leak:QScreen::QScreen\n"
           "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           // The symboliser names this frame __argz_add_sep or, without the C library's
           // debugging symbols, by its public alias argz_add_sep: the pattern matches both.
           "leak:argz_add_sep\n"
           "leak:_nl_find_locale\n";
}

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:abort_on_error=0";
}

// Every undefined behaviour stops the program with its stack, in the tests too (a list of
// variables cannot reach the tests ctest discovers).
extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
