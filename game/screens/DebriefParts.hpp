#pragma once
// The pieces the debrief is drawn with: plain rectangles and one-line texts in
// the colours of the desk, and the words for what became of an anomaly.

#include <memory>
#include <string>

#include "game/shift/ShiftRecord.hpp"
#include "platform/core/Variant.hpp"

namespace platform {
class ColorRect;
class Label;
class Node;
class NodePicture;
}  // namespace platform

namespace game::debrief {

inline const platform::Color TEXT{0.85, 1.0, 0.86, 1.0};
inline const platform::Color DIM_TEXT{0.6, 0.78, 0.62, 1.0};
inline const platform::Color LINE{0.55, 1.0, 0.6, 0.35};
inline const platform::Color FIXED{0.36, 0.86, 0.45, 1.0};
inline const platform::Color STANDING{0.96, 0.32, 0.26, 1.0};
inline const platform::Color MALFUNCTION{0.42, 0.62, 1.0, 1.0};
inline const platform::Color WRONG{1.0, 0.66, 0.2, 1.0};
inline const platform::Color EVENT{1.0, 0.9, 0.3, 1.0};

/// A filled rectangle child of parent (it takes no clicks).
platform::ColorRect* add_rect(platform::Node& parent, platform::Vector2 pos, platform::Vector2 size,
                              const platform::Color& color);
/// A one-line text child of parent, left aligned and centred up and down in its box.
platform::Label* add_text(platform::Node& parent, platform::Vector2 pos, platform::Vector2 size,
                          const std::string& text, int font_size, const platform::Color& color);

/// A camera's picture with its caption above it, in a box of size below the caption; the
/// flat "no picture" box when there is none (no window, or past the shift's pictures).
void add_picture(platform::Node& parent, const std::shared_ptr<platform::NodePicture>& picture, platform::Vector2 pos,
                 platform::Vector2 size, const std::string& caption, int font_size);
/// The camera as the shift opened, of the mark's camera; null when there is none.
std::shared_ptr<platform::NodePicture> before_picture(const ShiftRecord& record, const AnomalyMark& mark);

/// The category's title in the language in use ("Object moved").
std::string category_title(const std::string& category);
/// The first category of a comma list, as a title; "" for none.
std::string first_category_title(const std::string& categories);
/// Desk clock seconds as the debrief writes a stretch of the shift: as the clock shows a
/// time ("0:43"), to the nearest second.
std::string span_text(double clock_seconds);
/// "fixed in 0:43" (from its appearance to its fix, as its bar runs) or "still standing".
std::string outcome_text(const AnomalyMark& mark);
/// The camera's name on the shift's map.
std::string camera_title(int camera);

}  // namespace game::debrief
