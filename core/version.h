#pragma once

// Identity shared by the programs of the front end.
namespace orv {

inline constexpr const char kOrganisationName[] = "orvane";
inline constexpr const char kProductVersion[] = "11.1.17";
inline constexpr const char kBuildStamp[] = "2602261603";
// "%1.%2" of the product version and the build stamp.
inline constexpr const char kVersionText[] = "11.1.17.2602261603";

} // namespace orv
