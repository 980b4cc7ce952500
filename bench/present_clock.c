// Loaded into a program under measurement (LD_PRELOAD): every time it
// presents a frame, one line "MONOTONIC_NS THREAD_CPU_NS PROCESS_CPU_NS" goes to the file
// named by BENCH_PRESENT_LOG. The clock is the one the runner reads before it
// starts the program, so the first line times start-up to the first frame on
// screen, and the thread CPU between two lines is one frame's main-thread work
// whatever else the machine is doing; the process CPU counts every thread.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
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
        fprintf(log, "%lld %lld %lld\n", now_ns(CLOCK_MONOTONIC), now_ns(CLOCK_THREAD_CPUTIME_ID),
                now_ns(CLOCK_PROCESS_CPUTIME_ID));
        fflush(log);
    }
}
