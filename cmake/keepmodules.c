/* Linked into every program of a sanitizer build (KESTU_SANITIZE): a library
 * such a program unloads takes with it the pointers its data held, and
 * LeakSanitizer then reports what they pointed at as leaked (Mesa's driver,
 * unloaded at the end of every GL run, is the case). Keeping every library
 * loaded until the process ends keeps what they hold reachable. Nothing of a
 * normal build is touched. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
