#pragma once
#include <string>

// The shop and event screens' own words ("Config/shop-texts"): titles, buttons, the refusals. Read once; a
// missing file or key logs once and shows the key itself.
class ShopTexts {
public:
    static constexpr const char* CONFIG_PATH = "Config/shop-texts";
    static std::string Get(const std::string& key);
};
