// Loaded into a program under measurement (LD_PRELOAD): every time it
// presents a frame, one line "MONOTONIC_NS THREAD_CPU_NS PROCESS_CPU_NS TRACE_BYTES" goes
// to the file named by BENCH_PRESENT_LOG. The clock is the one the runner reads before it
// starts the program, so the first line times start-up to the first frame on
// screen, and the thread CPU between two lines is one frame's main-thread work
// whatever else the machine is doing; the process CPU counts every thread.
// TRACE_BYTES is the size of the file named by BENCH_TRACE_FILE (the game's trace,
// written line by line), 0 without one: a window frame runs as many ticks as real
// time made due, so only this tells which frame an event of the trace came in.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;

static long long now_ns(clockid_t clock) {
    struct timespec ts;
    clock_gettime(clock, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*real_swap)(SDL_Window*);
    static FILE* log;
    if (!real_swap) {
        real_swap = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
        const char* path = getenv("BENCH_PRESENT_LOG");
        if (path) log = fopen(path, "w");
    }
    real_swap(window);
    if (log) {
        // Written as it goes: a program that is stopped still leaves its frames.
        const char* trace = getenv("BENCH_TRACE_FILE");
        struct stat st;
        const long long trace_bytes = trace && stat(trace, &st) == 0 ? (long long)st.st_size : 0;
        fprintf(log, "%lld %lld %lld %lld\n", now_ns(CLOCK_MONOTONIC), now_ns(CLOCK_THREAD_CPUTIME_ID),
                now_ns(CLOCK_PROCESS_CPUTIME_ID), trace_bytes);
        fflush(log);
    }
}
