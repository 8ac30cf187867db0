#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// Strict JSON texts read into a tree: one value and nothing after it, no comments, UTF-8.
// Files and texts read this way come from outside, so the tree has a bounded depth: anything
// nested kMaxDepth levels or deeper is parsed and checked but not built, and the tree holds
// nothing in its place (in an object, the key keeps a discarded value). No tree walk can
// then run out of stack, however deep a crafted text nests.
namespace json_text {

constexpr int kMaxDepth = 64;

// The tree, or nothing with the parser's own message in error. onceAtTop, when given, is a
// key that the outermost object may hold only once. Never throws.
std::optional<nlohmann::ordered_json> parse(const QByteArray& utf8, std::string* error = nullptr,
                                            std::string_view onceAtTop = {});

} // namespace json_text
