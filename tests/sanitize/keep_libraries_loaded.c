/* Linked into every program of the sanitize build only.
 *
 * SDL and the GL driver open libraries at run time (libEGL, the Mesa driver, X, D-Bus)
 * and close them again when the window goes. Closed, their memory is still there but the
 * globals that pointed at it are gone, so the leak check at exit reports every cache of
 * theirs as a leak of an "<unknown module>" that no suppression can name. Kept loaded to
 * the end, what they still hold is seen as held, and a real leak of theirs names its
 * library. The program's own behaviour does not change: a library opened again is the
 * one already loaded. */

int dlclose(void *handle) {
    (void)handle;
    return 0;
}
