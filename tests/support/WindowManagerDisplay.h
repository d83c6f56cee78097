#pragma once
// A display of its own with a window manager on it (Debian's openbox), for the runs of the real program that must
// meet what a user's desktop does to a window: the frame maximised by the manager, moved and resized by it, its
// first paint arriving after the manager has mapped it. The display is a virtual frame buffer of the size asked
// for; both processes end with the object.

#include "support/Wait.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace qvt::test {

class WindowManagerDisplay {
public:
    // Starts the display and the window manager; Ok() tells whether both run.
    WindowManagerDisplay(int width, int height)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // The write end becomes descriptor 3 of the server. "-noreset": by default the server resets itself each
        // time its last client leaves, and a client that connects while it resets is dropped; the window manager
        // meeting such a reset (a check of ours closing its connection at that moment) gave up at once ("Failed
        // to open the display") and the display never got its manager.
        m_server = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                         ready[1]);
        close(ready[1]);
        // The server writes its display number once it accepts clients.
        std::string number;
        char c = 0;
        while (m_server > 0) {
            const ssize_t got = read(ready[0], &c, 1);
            if (got < 0 && errno == EINTR)
                continue;
            if (got != 1 || c == '\n')
                break;
            number += c;
        }
        close(ready[0]);
        if (number.empty()) {
            m_failure = "Xvfb wrote no display number";
            return;
        }
        m_display = ":" + number;
        m_manager = Spawn({"openbox", "--sm-disable"}, -1, m_display);
        if (m_manager <= 0) {
            m_failure = "openbox could not be started";
            return;
        }
        m_ok = WaitForManager(30000);
        if (!m_ok)
            m_failure = m_manager <= 0 ? "openbox ended on " + m_display
                                       : "openbox did not take the display " + m_display + " in 30 s";
    }
    ~WindowManagerDisplay()
    {
        for (pid_t pid : {m_manager, m_server}) {
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    }
    WindowManagerDisplay(const WindowManagerDisplay&) = delete;
    WindowManagerDisplay& operator=(const WindowManagerDisplay&) = delete;

    bool Ok() const { return m_ok; }
    // Why the display did not start (empty when it did).
    const std::string& Failure() const { return m_failure; }
    // The value for DISPLAY (":n").
    const std::string& Name() const { return m_display; }

private:
    // Waits until a window manager holds the manager selection of screen 0, asking over one connection held
    // for the whole wait (WindowManagerDisplay.cpp: Xlib's macros stay out of the sources that include this
    // header); false at the time-out or when the manager ended (m_manager is then reaped and unset).
    bool WaitForManager(int timeoutMs);

    // Whether the process has ended (it is then reaped).
    static bool Exited(pid_t& pid)
    {
        int status = 0;
        if (pid <= 0 || waitpid(pid, &status, WNOHANG) != pid)
            return false;
        pid = -1;
        return true;
    }

    // The program started with its output thrown away; keep: a descriptor handed to it as its descriptor 3, every
    // other one above 2 closed. The test program runs threads (the toolkit's, the GL driver's, the audio's), so
    // nothing is allocated between fork and exec: posix_spawn does it all, with the arguments and the environment
    // built before. (A child that called setenv or grew a vector after fork could hang on a lock another thread
    // held at the fork, and the window manager never came up.)
    static pid_t Spawn(const std::vector<std::string>& arguments, int keep, const std::string& display = {})
    {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
            if (display.empty() || std::string(*entry).rfind("DISPLAY=", 0) != 0)
                environment.emplace_back(*entry);
        if (!display.empty())
            environment.push_back("DISPLAY=" + display);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (keep >= 0)
            posix_spawn_file_actions_adddup2(&actions, keep, 3);
        posix_spawn_file_actions_addclosefrom_np(&actions, keep >= 0 ? 4 : 3);
        pid_t pid = -1;
        const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return failed ? -1 : pid;
    }

    pid_t m_server = -1;
    pid_t m_manager = -1;
    std::string m_display;
    std::string m_failure;
    bool m_ok = false;
};

}  // namespace qvt::test
