/*
 * Reaches the page's host object from C++ by method name and signature text. The public methods
 * pack their arguments into a JSON array and go through call(), which first asks JavaScript
 * whether the method exists and then invokes it. The answer comes back as one double: a number is
 * itself, a result of another type is 0 and a throw is NaN. The void calls look only at whether
 * the lookup succeeded, while the float and int calls also check the number. Nothing is remembered
 * between calls, so the lookup is made each time.
 */
#include "platform/web/web_host_channel.h"

#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "stage/base/log.h"

namespace {

// The JavaScript bodies are left as written: clang-format would split their operators.
// clang-format off

// 1 when the page's host has the method with that signature.
EM_JS(int, web_host_has, (const char* method, const char* signature), {
    const host = Module.host;
    const name = UTF8ToString(method);
    const found = host && typeof host[name] === "function" && host.signatures &&
                  host.signatures[name] === UTF8ToString(signature);
    return found ? 1 : 0;
});

// The method's result as a number (0 for none); NaN when it threw.
EM_JS(double, web_host_invoke, (const char* method, const char* arguments_json), {
    try {
        // The array is spread into separate arguments with the host as `this`: "[true,3]" calls
        // method(true, 3). Parsing happens inside the try, so malformed JSON also ends as NaN.
        const result = Module.host[UTF8ToString(method)].apply(
            Module.host, JSON.parse(UTF8ToString(arguments_json)));
        return typeof result === "number" ? result : 0;
    } catch (error) {
        console.error("host " + UTF8ToString(method) + " threw: " + error);
        return NaN;
    }
});

// clang-format on

std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            // Bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences whole for
            // UTF8ToString.
            out += c;
        }
    }
    return out + "\"";
}

std::string json_value(const HostArgument& argument) {
    if (const bool* b = std::get_if<bool>(&argument))
        return *b ? "true" : "false";
    if (const std::int32_t* i = std::get_if<std::int32_t>(&argument))
        return std::to_string(*i);
    if (const float* f = std::get_if<float>(&argument)) {
        char number[32];
        // Nine significant digits bring a float back exactly. JSON has no NaN or infinity, so
        // those go over as 0.
        std::snprintf(number, sizeof number, "%.9g", std::isfinite(*f) ? *f : 0.0f);
        return number;
    }
    return json_string(std::get<std::string>(argument));
}

std::string json_array(const HostArguments& arguments) {
    std::string out = "[";
    for (const HostArgument& argument : arguments) {
        if (out.size() > 1)
            out += ",";
        out += json_value(argument);
    }
    return out + "]";
}

}  // namespace

std::optional<double> WebHostChannel::call(const char* method, const char* signature,
                                           const std::string& arguments_json) {
    if (!web_host_has(method, signature)) {
        log_host_method_missing(method, signature);
        return std::nullopt;
    }
    // NaN still fills the optional, so callers that want a number must test for it.
    return web_host_invoke(method, arguments_json.c_str());
}

bool WebHostChannel::call_void(const char* method, const char* signature) {
    return call(method, signature, "[]").has_value();
}

bool WebHostChannel::call_void_long(const char* method, const char* signature, std::int64_t value) {
    return call(method, signature, "[" + std::to_string(value) + "]").has_value();
}

std::optional<float> WebHostChannel::call_float(const char* method, const char* signature) {
    const std::optional<double> result = call(method, signature, "[]");
    if (!result || std::isnan(*result))
        return std::nullopt;
    return static_cast<float>(*result);
}

bool WebHostChannel::call_void_with(const char* method, const char* signature,
                                    const HostArguments& arguments) {
    return call(method, signature, json_array(arguments)).has_value();
}

std::optional<std::int32_t> WebHostChannel::call_int(const char* method, const char* signature,
                                                     const HostArguments& arguments) {
    const std::optional<double> result = call(method, signature, json_array(arguments));
    // Written as a negated range so that NaN, which fails both comparisons, gives nothing too. The
    // check must come before the cast, which is undefined outside the range: 3e9 gives nothing,
    // 2.9 gives 2.
    if (!result || !(*result >= INT32_MIN && *result <= INT32_MAX))
        return std::nullopt;
    return static_cast<std::int32_t>(*result);
}
