#pragma once
// The game binary run as a child process, for tests of what only a second
// process or a killed one shows (the lock of the user folder, a save torn by a kill).
//
//   test::GameProcess game({"--headless", "--frames", "60", "--user-dir", dir}, log_file);
//   int status = game.wait();

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace test {

class GameProcess {
public:
    /// Starts the game with the test data root and `args`; its stderr goes to `stderr_file`.
    GameProcess(const std::vector<std::string>& args, const std::string& stderr_file) {
        std::vector<std::string> all = {WATCHPOST_BINARY, "--data-root", WATCHPOST_DATA_ROOT};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderr_file.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() {
        if (pid_ > 0) kill();
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }

    /// Waits for the end; the exit code, or -1 when it did not exit by itself.
    int wait() {
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// Ends it at once, as a crash or a power cut would: no code of the game runs.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

}  // namespace test
