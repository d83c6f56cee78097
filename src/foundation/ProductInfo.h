#pragma once
// The texts that name the product and its maker: the caption of the program's message boxes and start-up
// dialogs and the first lines of the log.

namespace qvt::app {

inline constexpr const char* kProductName = "Quorvant";
inline constexpr const char* kProductFullName = "Quorvant Drill Designer";
inline constexpr const char* kMakerName = "Quorvant Software";
inline constexpr const char* kMakerWebSite = "https://quorvant.app";
inline constexpr const char* kMakerContact = "support@quorvant.app";

}  // namespace qvt::app
