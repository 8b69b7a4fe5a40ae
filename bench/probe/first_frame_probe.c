/* Preloaded into the game by bench/first_frame.cpp: the first time the
   program ends a frame (glFlush or glFinish, which only the swap calls), it
   waits for the frame to be drawn, then writes the monotonic clock in
   nanoseconds, 8 bytes, to the descriptor named by FIRST_FRAME_FD. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef void (*GLCall)(void);

static void reportFirstFrame(void) {
    static int reported = 0;
    if (reported) return;
    reported = 1;
    GLCall finish = (GLCall)dlsym(RTLD_NEXT, "glFinish");
    if (finish) finish();
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t ns = (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
    const char* fd = getenv("FIRST_FRAME_FD");
    if (fd && write(atoi(fd), &ns, sizeof ns) != (ssize_t)sizeof ns) _exit(3);
}

void glFlush(void) {
    reportFirstFrame();
    GLCall next = (GLCall)dlsym(RTLD_NEXT, "glFlush");
    if (next) next();
}

void glFinish(void) {
    reportFirstFrame();
    GLCall next = (GLCall)dlsym(RTLD_NEXT, "glFinish");
    if (next) next();
}
