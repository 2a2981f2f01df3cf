// Sanitized builds only: what the leak checker is told about the system libraries under the hosts.

// The GL driver keeps a few allocations to the end of the process, reachable from its own data while it stays
// loaded; unloading it would turn them into leak reports. So nothing is unloaded.
extern "C" int dlclose(void* /*handle*/) {
    return 0;
}

// The desktop's message bus library, which SDL opens for its window, keeps its connection's buffers until the
// process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// Those suppressions are expected: the player need not read of them.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
