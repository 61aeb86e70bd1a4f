/*
 * Starts the game's executable as a child process with its output sent to files in a temporary
 * folder, and reads them back once the child has ended. RunGame does all of it in one blocking
 * call; a GameProcess kept by the caller runs alongside the test until Wait.
 */
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/host_test_support.h"

namespace app_test {

// `exitCode` stays -1 when the process could not be started or ended by a signal.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as empty text, so a comparison fails on its content and not
// with an exception.
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of `text` that hold `part`.
inline std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    // An empty `part` is found in every line, so it returns them all.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(part) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The game's executable run as a user runs it, its two output streams caught in files. With
// `held`, a shell starts first and waits for Release() before it execs the game in its place,
// as a launcher script does: the process is then older than the game.
class GameProcess {
  public:
    explicit GameProcess(const std::vector<std::string>& args, bool held = false) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        std::vector<std::string> words;
        if (held) {
            int fds[2] = {-1, -1};
            if (::pipe(fds) == 0) {
                hold_ = fds[1];
                // In the child the pipe's read end becomes standard input. Its copy of the write
                // end has to be closed too, or the shell would keep its own input open and never
                // see the end of it.
                posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
                posix_spawn_file_actions_addclose(&actions, fds[0]);
                posix_spawn_file_actions_addclose(&actions, fds[1]);
            }
            // The first word after the script becomes $0, here the executable, and the rest become
            // "$@", so arguments with spaces survive.
            words = {"/bin/sh", "-c", "read line; exec \"$0\" \"$@\""};
            pipeRead_ = fds[0];
        }
        words.emplace_back(BLOMP_APP_EXE);
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& word : words) {
            // Points into the strings of `words`, which must not change from here until the spawn.
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        if (pipeRead_ >= 0) {
            ::close(pipeRead_);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() {
        // Before the wait, or a held shell would wait for input while this waits for the shell.
        Release();
        if (pid_ > 0) {
            Wait();
        }
    }

    // Lets a held shell exec the game.
    void Release() {
        // Closing the write end ends the shell's `read`, and its script goes on to the exec. The
        // -1 makes a second call do nothing.
        if (hold_ >= 0) {
            ::close(hold_);
            hold_ = -1;
        }
    }

    GameRun Wait() {
        Release();
        GameRun run;
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status)) {
            run.exitCode = WEXITSTATUS(status);
        }
        // The child is reaped and its id may be reused, so neither the destructor nor a second
        // Wait may wait for it again.
        pid_ = -1;
        run.out = ReadText(dir_ / "out");
        run.err = ReadText(dir_ / "err");
        return run;
    }

  private:
    host_test::TempDir dir_;
    pid_t pid_ = -1;
    int hold_ = -1;
    int pipeRead_ = -1;
};

inline GameRun RunGame(const std::vector<std::string>& args) {
    return GameProcess(args).Wait();
}

}  // namespace app_test
