/* Times window events on an X display, for the bench scripts. It listens to the root window's
 * children itself, so no helper process is started while the clock runs.
 *
 *   xmapwait start [-t SECONDS] -- COMMAND [ARGS...]
 *       Starts COMMAND in a process group of its own and prints the milliseconds from just
 *       before the fork to the first window mapped on the display, then the CPU milliseconds the
 *       process (and the helpers it waited for) had used by then, and ends that group.
 *   xmapwait key KEYSYM [-t SECONDS] [-p X Y RRGGBB] [-P PID]
 *       Presses and releases KEYSYM through XTEST and prints the milliseconds until a window that
 *       was unmapped after the key is mapped again (the main window coming back after the intro),
 *       and, with -p, until the screen also shows that colour at X Y; with -P, instead of the
 *       latter, the CPU milliseconds that process used in that time.
 *   xmapwait click X Y -p X Y RRGGBB [-t SECONDS] [-P PID] [-X PID]
 *       Clicks the first button at X Y through XTEST and prints the milliseconds until the screen
 *       shows that colour at the -p spot, looking every 2 ms, then the CPU milliseconds the -P
 *       process and the -X process (the X server) used in that time.
 *
 * Exit status: 0 with the time printed, 1 on a timeout, 2 on bad usage or no display.
 * Build: cc -O2 -o xmapwait xmapwait.c -lX11 -l:libXtst.so.6
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* libXtst ships without its header on some systems; these are its documented calls. */
extern int XTestFakeKeyEvent(Display* display, unsigned int keycode, Bool is_press, unsigned long delay);
extern int XTestFakeButtonEvent(Display* display, unsigned int button, Bool is_press, unsigned long delay);
extern int XTestFakeMotionEvent(Display* display, int screen, int x, int y, unsigned long delay);
extern Bool XTestQueryExtension(Display* display, int* event_base, int* error_base, int* major, int* minor);

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/* Next event within the deadline; 0 when the time ran out. */
static int next_event(Display* d, XEvent* ev, double deadline)
{
    while (!XPending(d)) {
        const double left = deadline - now_ms();
        if (left <= 0)
            return 0;
        struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, left < 1 ? 1 : (int)left);
    }
    XNextEvent(d, ev);
    return 1;
}

/* CPU time in ms that the process's threads have run so far, and its waited-for children's. */
static double process_cpu_ms(pid_t pid)
{
    char path[64];
    double total = 0;
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    if (tasks) {
        struct dirent* t;
        while ((t = readdir(tasks))) {
            if (t->d_name[0] == '.')
                continue;
            char file[320];
            snprintf(file, sizeof file, "/proc/%d/task/%s/schedstat", (int)pid, t->d_name);
            FILE* f = fopen(file, "r");
            unsigned long long ns = 0;
            if (f && fscanf(f, "%llu", &ns) == 1)
                total += ns / 1e6;
            if (f)
                fclose(f);
        }
        closedir(tasks);
    }
    /* The launcher's helper processes: cutime and cstime, fields 16 and 17. */
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE* f = fopen(path, "r");
    if (f) {
        char line[1024];
        if (fgets(line, sizeof line, f)) {
            const char* p = strrchr(line, ')');
            unsigned long long cu = 0, cs = 0;
            if (p && sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %llu %llu", &cu, &cs) == 2)
                total += (cu + cs) * 1e3 / sysconf(_SC_CLK_TCK);
        }
        fclose(f);
    }
    return total;
}

static unsigned long root_pixel(Display* d, int x, int y)
{
    XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img)
        return ~0ul;
    const unsigned long pixel = XGetPixel(img, 0, 0) & 0xffffff;
    XDestroyImage(img);
    return pixel;
}

static int usage(void)
{
    fputs("usage: xmapwait start [-t SECONDS] -- COMMAND [ARGS...]\n"
          "       xmapwait key KEYSYM [-t SECONDS] [-p X Y RRGGBB] [-P PID]\n"
          "       xmapwait click X Y -p X Y RRGGBB [-t SECONDS] [-P PID] [-X PID]\n",
          stderr);
    return 2;
}

static int run_start(Display* d, double timeout, char** command)
{
    const double t0 = now_ms();
    const pid_t pid = fork();
    if (pid < 0)
        return 2;
    if (pid == 0) {
        setpgid(0, 0);
        execvp(command[0], command);
        _exit(127);
    }
    setpgid(pid, pid);
    const double deadline = t0 + timeout * 1e3;
    XEvent ev;
    int status = 1;
    while (now_ms() < deadline) {
        const double soon = now_ms() + 50;
        if (next_event(d, &ev, soon < deadline ? soon : deadline)) {
            if (ev.type == MapNotify) {
                const double wall = now_ms() - t0;
                printf("%.2f %.2f\n", wall, process_cpu_ms(pid));
                status = 0;
                break;
            }
            continue;
        }
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            fputs("xmapwait: the command ended before it showed a window\n", stderr);
            return 1;
        }
    }
    kill(-pid, SIGTERM);
    waitpid(pid, NULL, 0);
    return status;
}

static int run_key(Display* d, double timeout, const char* keysym, int px, int py, long colour, pid_t pid)
{
    int a, b, c, e;
    if (!XTestQueryExtension(d, &a, &b, &c, &e)) {
        fputs("xmapwait: the display has no XTEST\n", stderr);
        return 2;
    }
    const KeySym sym = XStringToKeysym(keysym);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
    if (!code) {
        fprintf(stderr, "xmapwait: no key for %s\n", keysym);
        return 2;
    }
    Window unmapped[64];
    int count = 0;
    const double cpu0 = pid > 0 ? process_cpu_ms(pid) : 0;
    const double t0 = now_ms();
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
    const double deadline = t0 + timeout * 1e3;
    XEvent ev;
    while (next_event(d, &ev, deadline)) {
        if (ev.type == UnmapNotify && count < 64) {
            unmapped[count++] = ev.xunmap.window;
        } else if (ev.type == MapNotify) {
            for (int i = 0; i < count; ++i) {
                if (unmapped[i] != ev.xmap.window)
                    continue;
                const double mapped = now_ms() - t0;
                if (colour < 0) {
                    if (pid > 0)
                        printf("%.2f %.2f\n", mapped, process_cpu_ms(pid) - cpu0);
                    else
                        printf("%.2f\n", mapped);
                    return 0;
                }
                while (now_ms() < deadline) {
                    if ((long)root_pixel(d, px, py) == colour) {
                        printf("%.2f %.2f\n", mapped, now_ms() - t0);
                        return 0;
                    }
                    usleep(200);
                }
                return 1;
            }
        }
    }
    return 1;
}

static int run_click(Display* d, double timeout, int cx, int cy, int px, int py, long colour, pid_t pid, pid_t server)
{
    int a, b, c, e;
    if (!XTestQueryExtension(d, &a, &b, &c, &e)) {
        fputs("xmapwait: the display has no XTEST\n", stderr);
        return 2;
    }
    /* The pointer goes there first and settles, so the clock starts with the press itself. */
    XTestFakeMotionEvent(d, -1, cx, cy, CurrentTime);
    XSync(d, False);
    usleep(100000);
    const double cpu0 = pid > 0 ? process_cpu_ms(pid) : 0;
    const double server0 = server > 0 ? process_cpu_ms(server) : 0;
    const double t0 = now_ms();
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XFlush(d);
    const double deadline = t0 + timeout * 1e3;
    while (now_ms() < deadline) {
        if ((long)root_pixel(d, px, py) == colour) {
            const double shown = now_ms() - t0;
            printf("%.2f %.2f %.2f\n", shown, pid > 0 ? process_cpu_ms(pid) - cpu0 : 0,
                   server > 0 ? process_cpu_ms(server) - server0 : 0);
            return 0;
        }
        usleep(2000);
    }
    return 1;
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fputs("xmapwait: cannot open the display\n", stderr);
        return 2;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);

    double timeout = 20;
    if (strcmp(argv[1], "start") == 0) {
        int i = 2;
        for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
            if (strcmp(argv[i], "-t") == 0 && i + 1 < argc)
                timeout = atof(argv[++i]);
            else
                return usage();
        }
        if (i + 1 >= argc)
            return usage();
        return run_start(d, timeout, argv + i + 1);
    }
    if ((strcmp(argv[1], "key") == 0 && argc >= 3) || (strcmp(argv[1], "click") == 0 && argc >= 4)) {
        const int click = argv[1][0] == 'c';
        int px = 0, py = 0;
        long colour = -1;
        pid_t pid = 0, server = 0;
        for (int i = click ? 4 : 3; i < argc; ++i) {
            if (strcmp(argv[i], "-t") == 0 && i + 1 < argc) {
                timeout = atof(argv[++i]);
            } else if (strcmp(argv[i], "-P") == 0 && i + 1 < argc) {
                pid = (pid_t)atoi(argv[++i]);
            } else if (click && strcmp(argv[i], "-X") == 0 && i + 1 < argc) {
                server = (pid_t)atoi(argv[++i]);
            } else if (strcmp(argv[i], "-p") == 0 && i + 3 < argc) {
                px = atoi(argv[i + 1]);
                py = atoi(argv[i + 2]);
                colour = strtol(argv[i + 3], NULL, 16);
                i += 3;
            } else {
                return usage();
            }
        }
        if (!click)
            return run_key(d, timeout, argv[2], px, py, colour, pid);
        if (colour < 0)
            return usage();
        return run_click(d, timeout, atoi(argv[2]), atoi(argv[3]), px, py, colour, pid, server);
    }
    return usage();
}
