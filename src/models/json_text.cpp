/*
 * Reads UTF-8 bytes into a JSON tree that keeps the order of its keys, while a callback judges
 * each container and key as the parser meets it. The callback leaves out what nests too deep and
 * throws when the one restricted key comes twice. Every exception caught here ends in the same
 * helper, which passes on the message and gives back nothing.
 */
#include "models/json_text.h"

#include <new>

namespace json_text {

std::optional<nlohmann::ordered_json> parse(const QByteArray& utf8, std::string* error,
                                            std::string_view onceAtTop) {
    using Json = nlohmann::ordered_json;
    int seenAtTop = 0;
    // The depth given is that of the value about to start: 0 for the outermost one, 1 for
    // the values of its keys.
    const Json::parser_callback_t keepShallow =
        [&seenAtTop, onceAtTop](int depth, Json::parse_event_t event, Json& parsed) {
            switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                // Containers opening at depths 0 to 63 are built; one opening at 64 is dropped.
                return depth < kMaxDepth;
            case Json::parse_event_t::key:
                // Counted during the parse, since the finished tree holds a key once and would
                // hide the repeat.
                if (depth == 1 && !onceAtTop.empty() &&
                    parsed.get_ref<const std::string&>() == onceAtTop && ++seenAtTop > 1) {
                    throw std::invalid_argument("the key \"" + std::string(onceAtTop) +
                                                "\" is given twice");
                }
                return true;
            default:
                return true;
            }
        };
    const auto fail = [error](const char* what) {
        if (error != nullptr) {
            *error = what;
        }
        return std::nullopt;
    };
    try {
        return Json::parse(utf8.cbegin(), utf8.cend(), keepShallow, true, false);
    } catch (const nlohmann::json::exception& parseError) {
        return fail(parseError.what());
    } catch (const std::invalid_argument& refused) {
        return fail(refused.what());
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
}

} // namespace json_text
