/*
 * Reads single fields from a reward's shared JSON entry, treating a missing entry, a missing field
 * or a value of the wrong kind as absent.
 */
#include "campaign/rewards/Reward.h"

int Reward::GetInt(const char* field, int fallback) const {
    if (!data || !data->is_object()) return fallback;
    auto it = data->find(field);
    if (it == data->end() || !it->is_number()) return fallback;
    return static_cast<int>(it->get<double>());
}

std::string Reward::GetString(const char* field) const {
    if (!data || !data->is_object()) return {};
    auto it = data->find(field);
    return it != data->end() && it->is_string() ? it->get<std::string>() : std::string();
}

// True for a field of whatever kind, even null, so GetInt may still return its fallback after
// this.
bool Reward::Has(const char* field) const { return data && data->is_object() && data->contains(field); }
