/*
 * Reads a JSON object field by field, checking type and range and noting each key asked for, so
 * that Finish can reject the rest. The first failure is written to the caller's error string and
 * makes later reads return at once, which lets callers chain reads with ||. The object and the
 * error string are held by reference and must outlive the reader.
 */
#include "platform/audio/synth/JsonFields.h"

#include <cmath>
#include <cstdio>

namespace engine::synth {

std::string FormatNumber(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

JsonFields::JsonFields(const nlohmann::json& object, std::string path, std::string& error)
    : object_(object), path_(std::move(path)), error_(error) {
    if (!object_.is_object()) {
        error_ = (path_.empty() ? std::string("definition") : path_) + ": expected an object";
        ok_ = false;
    }
}

std::string JsonFields::PathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

bool JsonFields::Fail(const std::string& key, const std::string& message) {
    // Only this reader's first error is kept. A nested reader shares the string but not ok_, so
    // after a nested failure the caller must return without calling Fail on the outer one, which
    // would overwrite the message.
    if (ok_) error_ = PathOf(key) + ": " + message;
    ok_ = false;
    return false;
}

bool JsonFields::Has(const char* key) const { return ok_ && object_.contains(key); }

bool JsonFields::Number(const char* key, double& out, double lo, double hi) {
    if (!ok_) return false;
    seen_.insert(key);
    auto it = object_.find(key);
    if (it == object_.end()) return true;
    if (!it->is_number()) return Fail(key, "expected a number");
    const double v = it->get<double>();
    if (!std::isfinite(v)) return Fail(key, "expected a finite number");
    if (v < lo) return Fail(key, FormatNumber(v) + " is below the minimum " + FormatNumber(lo));
    if (v > hi) return Fail(key, FormatNumber(v) + " is above the maximum " + FormatNumber(hi));
    out = v;
    return true;
}

bool JsonFields::Integer(const char* key, int& out, int lo, int hi) {
    // Starts from the current value, so an absent field passes through unchanged. 3.0 is accepted
    // as 3, while 3.5 is refused.
    double v = out;
    if (!Number(key, v, lo, hi)) return false;
    if (v != std::floor(v)) return Fail(key, "expected a whole number");
    out = static_cast<int>(v);
    return true;
}

bool JsonFields::Bool(const char* key, bool& out) {
    if (!ok_) return false;
    seen_.insert(key);
    auto it = object_.find(key);
    if (it == object_.end()) return true;
    if (!it->is_boolean()) return Fail(key, "expected true or false");
    out = it->get<bool>();
    return true;
}

bool JsonFields::String(const char* key, std::string& out) {
    if (!ok_) return false;
    seen_.insert(key);
    auto it = object_.find(key);
    if (it == object_.end()) return true;
    if (!it->is_string()) return Fail(key, "expected a text");
    out = it->get<std::string>();
    return true;
}

const nlohmann::json* JsonFields::Child(const char* key) {
    if (!ok_) return nullptr;
    seen_.insert(key);
    auto it = object_.find(key);
    // Points into the parsed document and is valid only as long as that is. A field holding null
    // is present, so it does not give nullptr.
    return it == object_.end() ? nullptr : &*it;
}

bool JsonFields::Finish() {
    if (!ok_) return false;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        // Call this after the last read, since a key not yet asked for counts as unknown.
        if (!seen_.count(it.key())) return Fail(it.key(), "unknown field");
    }
    return true;
}

}  // namespace engine::synth
