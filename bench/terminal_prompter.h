// The harness's message boxes: each becomes a line on stderr ("qv2-render: <text>"), answered with its
// default; every question of a file or text gets no answer.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prompter.h"

namespace qv2::bench {

class TerminalPrompter final : public Prompter {
public:
    MsgAnswer message(std::string_view text, std::string_view, MsgIcon, MsgButtons,
                      MsgAnswer defaultAnswer) override {
        std::fprintf(stderr, "qv2-render: %.*s\n", static_cast<int>(text.size()), text.data());
        return defaultAnswer;
    }
    std::optional<std::string> input(std::string_view, std::string_view, std::string_view) override {
        return std::nullopt;
    }
    std::optional<std::string> openFile(const FileChoice&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileChoice&) override { return std::nullopt; }
    std::optional<std::string> chooseFolder(std::string_view, std::string_view) override {
        return std::nullopt;
    }
};

} // namespace qv2::bench
