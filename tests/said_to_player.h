// What the game says while one of these lives: its message boxes, recorded instead of shown, and what it
// writes on standard error. Each starts as a run does, with no failure said yet. Standard error goes through a
// pipe, so it is caught whole also while a file-size limit makes every write to a file fail.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "base/file_problems.h"
#include "platform/game_name.h"
#include "platform/os.h"

class SaidToPlayer {
public:
    SaidToPlayer() {
        ForgetAllFailures();
        os::SetMessageBoxHandler([this](const std::string& title, const std::string& text) {
            EXPECT_EQ(title, kGameName);
            boxes_.push_back(text);
        });
        int ends[2];
        if (pipe(ends) != 0) return;
        std::fflush(stderr);
        savedStderr_ = dup(STDERR_FILENO);
        dup2(ends[1], STDERR_FILENO);
        close(ends[1]);
        reader_ = std::thread([this, in = ends[0]] {
            char buffer[4096];
            for (;;) {
                const ssize_t n = read(in, buffer, sizeof buffer);
                if (n > 0) {
                    standardError_.append(buffer, static_cast<size_t>(n));
                } else if (n == 0 || errno != EINTR) {
                    break;
                }
            }
            close(in);
        });
    }
    ~SaidToPlayer() {
        StopCapture();
        os::SetMessageBoxHandler(nullptr);
    }
    SaidToPlayer(const SaidToPlayer&) = delete;
    SaidToPlayer& operator=(const SaidToPlayer&) = delete;

    const std::vector<std::string>& Boxes() const { return boxes_; }
    // Standard error so far; it is no longer caught after this.
    const std::string& StandardError() {
        StopCapture();
        return standardError_;
    }

private:
    void StopCapture() {
        if (savedStderr_ < 0) return;
        std::fflush(stderr);
        dup2(savedStderr_, STDERR_FILENO);  // the pipe's last writer closes, and the reader ends
        close(savedStderr_);
        savedStderr_ = -1;
        reader_.join();
    }

    std::vector<std::string> boxes_;
    std::string standardError_;
    int savedStderr_ = -1;
    std::thread reader_;
};
