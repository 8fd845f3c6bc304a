// The page's two script elements that load the script host, as the default
// page writes them; the standalone page puts the scripts themselves in their
// place.
#pragma once

#include <string_view>

#include "build_settings.hpp"

namespace tarnwick {

inline constexpr std::string_view LoaderScriptElement =
    "<script type=\"text/javascript\" src=\"http://" TARNWICK_LOADER_HOST "/jsapi\"></script>";
inline constexpr std::string_view NetworkScriptElement =
    "<script type=\"text/javascript\" src=\"http://" TARNWICK_SCRIPT_HOST
    "/Graph/network/network.js\"></script>";

}  // namespace tarnwick
