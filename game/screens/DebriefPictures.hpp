#pragma once
// DebriefPictures: a card per anomaly that came up, in the order they came:
// its camera as the shift opened and as it showed the anomaly, small, with
// where and what it was and how it ended. A scroll list of whole rows of
// cards, five a row, that rests only on whole rows. A card is a button: a
// click (or Enter, or the pad's A on it) opens the pair large (DebriefCloseUp).

#include <string>

#include "game/shift/ShiftRecord.hpp"
#include "platform/scene/Node2D.hpp"

namespace game {

class DebriefPictures : public platform::Node2D {
public:
    static constexpr double CARD_WIDTH = 350.0;
    static constexpr double CARD_HEIGHT = 204.0;
    static constexpr double ROW_GAP = 6.0;
    static constexpr double PICTURE_WIDTH = 160.0;
    static constexpr double PICTURE_HEIGHT = 90.0;

    explicit DebriefPictures(std::string name = "DebriefPictures") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "DebriefPictures"; }

    /// Fills a box of size with the record's cards (as many whole rows as fit in it show).
    void build(const ShiftRecord& record, platform::Vector2 size);

private:
    void build_card(platform::Node& row, const ShiftRecord& record, const AnomalyMark& mark, double x);
};

}  // namespace game
