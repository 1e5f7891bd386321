#pragma once
// Typed, range-checked reading of a JSON object's fields. Every error names the field by its full path
// ("layers[2].amp.release: ..."), and fields nobody reads are reported, so a typo never passes silently.
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace engine::synth {

class JsonFields {
public:
    // `path` is the object's own name in messages ("" for the top level).
    JsonFields(const nlohmann::json& object, std::string path, std::string& error);

    bool Ok() const { return ok_; }
    // Optional fields: an absent field keeps `out` as it is. Each returns false once anything failed.
    bool Number(const char* key, double& out, double lo, double hi);
    bool Integer(const char* key, int& out, int lo, int hi);
    bool Bool(const char* key, bool& out);
    bool String(const char* key, std::string& out);
    // The raw field (nullptr when absent); marks it as read.
    const nlohmann::json* Child(const char* key);
    bool Has(const char* key) const;
    std::string PathOf(const std::string& key) const;
    // Fails on the first field that no reader asked for.
    bool Finish();
    bool Fail(const std::string& key, const std::string& message);

private:
    const nlohmann::json& object_;
    std::string path_;
    std::string& error_;
    std::set<std::string> seen_;
    bool ok_ = true;
};

std::string FormatNumber(double v);

}  // namespace engine::synth
