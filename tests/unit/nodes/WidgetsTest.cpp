/*
 * Tests widgets one by one: how boxes stack, where text and pictures are placed, how animations,
 * sliders and text fields keep their state, and how a class registry creates and sets them by
 * name. Most tests make a bare widget and call its layout, draw or input hook directly; a scene
 * tree is built only where nesting or the passing of time matters. Drawing is checked through the
 * calls a recording renderer wrote down. Many expected values are worked out from the small sizes
 * given in the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RecordingRenderer.hpp"
#include "platform/core/Log.hpp"
#include "platform/layout/ClassRegistry.hpp"
#include "platform/nodes/AnimatedSprite.hpp"
#include "platform/nodes/Label.hpp"
#include "platform/nodes/LineEdit.hpp"
#include "platform/nodes/RegisterNodeTypes.hpp"
#include "platform/nodes/Slider.hpp"
#include "platform/nodes/Sprite.hpp"
#include "platform/nodes/TextureRect.hpp"
#include "platform/nodes/VBoxContainer.hpp"
#include "platform/scene/CanvasDrawer.hpp"
#include "platform/scene/SceneTree.hpp"

using namespace platform;
using Kind = RecordedCall::Kind;

namespace {

constexpr double DT = 1.0 / 60.0;
const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Loaded on the first call and shared by the later ones. A missing font is reported as a failure
// at each use.
std::shared_ptr<Font> dejavu() {
    static auto font = Font::load(DEJAVU);
    EXPECT_TRUE(font->valid()) << "fonts-dejavu-core provides " << DEJAVU;
    return font;
}

// A plain control of a fixed size, to give the boxes something to stack.
std::unique_ptr<Control> holder(Vector2 size) {
    auto c = std::make_unique<Control>();
    c->size = size;
    return c;
}

}  // namespace

TEST(VBoxContainer, StacksVisibleChildrenWithSeparationAndFitsThem) {
    VBoxContainer box;
    box.separation = 10;
    auto* a = box.add(holder({100, 30}));
    auto* empty = box.add(holder({0, 0}));  // takes only the separation
    auto* hidden = box.add(holder({500, 500}));
    // Neither its size nor a separation may count, or the box would come out at least 500 wide.
    hidden->visible = false;
    auto* b = box.add(holder({40, 20}));
    b->custom_minimum_size = {60, 10};  // grows to its minimum width, keeps its height
    auto* scaled = box.add(holder({50, 10}));
    // The layout counts the scaled height, 10 x 2 = 20.
    scaled->scale = {1, 2};
    // Called by hand, as there is no tree here to do it. From the top: 30 and a gap put "empty" at
    // 40; its zero height and a gap put b at 50; 20 and a gap put "scaled" at 80, whose 20 end the
    // box at 100, with no gap after the last. The width is that of the widest visible child.
    box._arrange_children();

    EXPECT_EQ(a->position, Vector2(0, 0));
    EXPECT_EQ(empty->position, Vector2(0, 40));
    EXPECT_EQ(b->position, Vector2(0, 50));
    EXPECT_EQ(b->size, Vector2(60, 20));
    EXPECT_EQ(scaled->position, Vector2(0, 80));
    EXPECT_EQ(box.size, Vector2(100, 100));
    EXPECT_EQ(box.get_minimum_size(), Vector2(100, 100));
}

TEST(VBoxContainer, NestedBoxesAreArrangedInnerFirst) {
    SceneTree tree;
    auto* outer = tree.root()->add(std::make_unique<VBoxContainer>("outer"));
    outer->separation = 0;
    auto* inner = outer->add(std::make_unique<VBoxContainer>("inner"));
    inner->separation = 0;
    inner->add(holder({10, 25}));
    inner->add(holder({10, 25}));
    auto* last = outer->add(holder({10, 5}));
    // The inner box must get its height, 25 + 25 = 50, before the outer one places what follows;
    // otherwise "last" could not land at 50.
    CanvasDrawer::arrange(tree.root());
    EXPECT_EQ(last->position, Vector2(0, 50));
    EXPECT_EQ(outer->size, Vector2(10, 55));
}

TEST(Label, LinesAreAlignedInTheirBox) {
    struct Case {
        Label::HAlign h;
        Label::VAlign v;
        Vector2 first, second;
    };
    // Two lines 40 and 20 wide, 10 high with 2 between them, in a 100 x 50 box.
    const Case cases[] = {
        {Label::HAlign::Left, Label::VAlign::Top, {0, 0}, {0, 12}},
        {Label::HAlign::Center, Label::VAlign::Center, {30, 14}, {40, 26}},
        {Label::HAlign::Right, Label::VAlign::Bottom, {60, 28}, {80, 40}},
    };
    // The block of two lines is 10 + 2 + 10 = 22 high, so centred it starts at (50 - 22) / 2 = 14
    // and at the bottom at 28. Across, each line is aligned by its own width: centred, (100 - 40)
    // / 2 = 30 and (100 - 20) / 2 = 40.
    for (const Case& c : cases) {
        std::vector<Vector2> at;
        Label::place_lines({40, 20}, 10, 2, {100, 50}, c.h, c.v, at);
        ASSERT_EQ(at.size(), 2u);
        EXPECT_EQ(at[0], c.first) << int(c.h) << int(c.v);
        EXPECT_EQ(at[1], c.second) << int(c.h) << int(c.v);
    }
}

TEST(Label, DrawsCentredTextAndOnlyTheVisibleCharacters) {
    RecordingRenderer r;
    Label label;
    label.font = dejavu();
    label.font_size = 20;
    label.text = "Камера 3\nok";
    label.size = {400, 100};
    label.horizontal_alignment = Label::HAlign::Center;
    label.vertical_alignment = Label::VAlign::Center;
    label.set_visible_ratio(0.5);
    // Eight characters and two: the line break is not counted, and a Cyrillic letter counts once
    // although it takes two bytes in UTF-8. Half of ten makes five visible.
    EXPECT_EQ(label.get_total_character_count(), 10);
    EXPECT_EQ(label.visible_characters(), 5);
    label._draw(r, Transform2D(), Color(1, 1, 1, 1));

    const auto texts = r.of(Kind::Text);
    ASSERT_EQ(texts.size(), 1u);  // the second line has no visible characters left
    // The whole line is handed over with a count of visible characters, instead of a shortened
    // text. Its place is therefore worked out from the full width and does not shift as more
    // characters appear.
    EXPECT_EQ(texts[0].text, "Камера 3");
    EXPECT_EQ(texts[0].visible, 5);
    const double w = dejavu()->measure("Камера 3", 20).x;
    const double lh = dejavu()->line_height(20);
    EXPECT_DOUBLE_EQ(texts[0].rect.position.x, (400 - w) / 2);
    // Both lines count for the height, although only the first is drawn.
    EXPECT_DOUBLE_EQ(texts[0].rect.position.y, (100 - 2 * lh) / 2);

    // -1 means no limit, which reads back as a ratio of 1.
    label.set_visible_characters(-1);
    EXPECT_DOUBLE_EQ(label.visible_ratio(), 1.0);
    // _draw() is called directly, so no begin_frame() has emptied the list.
    r.calls.clear();
    label._draw(r, Transform2D(), Color(1, 1, 1, 1));
    EXPECT_EQ(r.of(Kind::Text).size(), 2u);
}

TEST(Label, AutowrapBreaksBetweenWords) {
    Label label;
    label.font = dejavu();
    label.text = "How long can you survive?";
    label.autowrap = true;
    // One unit wider than the first three words, so they fit and a fourth does not. The label's
    // font_size is left alone, so the 16 has to match its default.
    label.size = {dejavu()->measure("How long can", 16).x + 1, 0};
    std::vector<std::string> lines;
    for (const auto& l : label.lines()) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"How long can", "you survive?"}));
    // Twelve characters in each line; the space at which the text was broken is not counted.
    EXPECT_EQ(label.get_total_character_count(), 24);
}

TEST(AnimatedSprite, FramesAdvanceAtTheAnimationRate) {
    SceneTree tree;
    auto* s = tree.root()->add(std::make_unique<AnimatedSprite>("s"));
    std::vector<std::shared_ptr<Texture>> pics;
    for (int i = 0; i < 3; ++i) pics.push_back(Texture::from_image(Image(2, 2), "f" + std::to_string(i)));
    s->add_animation("loop", pics, 10.0, true);
    s->add_animation("once", pics, 20.0, false);
    int finished = 0;
    s->animation_finished.connect([&] { ++finished; });

    s->play("loop");
    std::vector<int> seen;
    // seen[i] is the frame after i + 1 steps. At 10 frames a second a picture lasts 6 steps and
    // the loop of three lasts 18, so seen[17] is back at the first one.
    for (int i = 0; i < 36; ++i) {
        tree.step(DT);
        seen.push_back(s->frame());
    }
    EXPECT_EQ(seen[4], 0);
    EXPECT_EQ(seen[5], 1);   // 6 frames of 1/60 s = 0.1 s
    EXPECT_EQ(seen[11], 2);
    EXPECT_EQ(seen[17], 0);  // loops
    EXPECT_EQ(seen[35], 0);
    // A looping animation never reports an end, not even after two full rounds.
    EXPECT_EQ(finished, 0);

    s->play("once");
    EXPECT_EQ(s->frame(), 0);
    // Three pictures at 20 a second take 0.15 s, which is 9 steps. The other steps must neither
    // move off the last picture nor report the end again.
    for (int i = 0; i < 30; ++i) tree.step(DT);
    EXPECT_EQ(s->frame(), 2);
    EXPECT_FALSE(s->is_playing());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(s->current_texture(), pics[2]);
    s->play();  // a finished animation starts over
    EXPECT_EQ(s->frame(), 0);
    EXPECT_TRUE(s->is_playing());
}

TEST(Slider, ValuesSnapToTheStepAndStayInRange) {
    struct Case {
        double min, max, step, set, expect;
    };
    // Steps are counted from the minimum and the result stays inside the range: with 0 to 10 in
    // steps of 3, setting 10 gives 9, as the next step, 12, lies outside. A step of 0 turns
    // snapping off, so 0.123 stays as it is.
    const Case cases[] = {
        {0, 100, 1, 42.4, 42},   {0, 100, 1, 150, 100},   {0, 100, 1, -3, 0},
        {-1000, 0, 1, -499.6, -500}, {0, 10, 3, 10, 9},   {0, 1, 0, 0.123, 0.123},
        {5, 2, 1, 3, 5},  // a maximum below the minimum leaves the minimum
    };
    for (const Case& c : cases) {
        Slider s;
        s.set_min_value(c.min);
        s.set_max_value(c.max);
        s.set_step(c.step);
        // Set last, because the value is held to the range that is in force at that moment.
        s.set_value(c.set);
        EXPECT_DOUBLE_EQ(s.value(), c.expect) << c.min << ".." << c.max << " step " << c.step << " <- " << c.set;
    }
}

TEST(Slider, ValueChangedOnlyOnAChange) {
    Slider s;
    std::vector<double> got;
    s.value_changed.connect([&](double v) { got.push_back(v); });
    s.set_value(10);
    s.set_value(10.2);  // snaps to 10 again
    s.set_max_value(5);  // pulls the value down with the range
    // Two entries for three calls: 10.2 ended on the value already there, so it made no signal.
    // The narrower range did change the value, and that is reported like any other change.
    EXPECT_EQ(got, (std::vector<double>{10, 5}));
    EXPECT_DOUBLE_EQ(s.ratio(), 1.0);
}

TEST(LineEdit, TypingEditsAtTheCaretWithinTheLimit) {
    LineEdit e;
    std::vector<std::string> changes;
    e.text_changed.connect([&](const std::string& t) { changes.push_back(t); });
    // Counted in characters, not bytes; the Cyrillic letters used here take two bytes each.
    e.set_max_length(5);
    e._gui_text("Ёж\n\t1");  // control characters never go in
    EXPECT_EQ(e.text(), "Ёж1");
    // Puts the caret between the second letter and the "1", so Backspace takes that letter and not
    // the digit.
    e._gui_key(key_code_from_name("left"));
    e._gui_key(key_code_from_name("backspace"));  // takes the whole Cyrillic letter
    EXPECT_EQ(e.text(), "Ё1");
    // Two of the five places are taken, so "abc" goes in at the caret and the rest is dropped.
    e._gui_text("abcdef");  // room for three more
    EXPECT_EQ(e.text(), "Ёabc1");
    e._gui_key(key_code_from_name("home"));
    // With the caret at the start, Delete takes the character after it.
    e._gui_key(key_code_from_name("delete"));
    EXPECT_EQ(e.text(), "abc1");
    e._gui_key(key_code_from_name("backspace"));  // nothing before the caret
    // A key that changes nothing, such as the last Backspace, sends no signal.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ёж1", "Ё1", "Ёabc1", "abc1"}));

    // Text set by code is cut to the limit as well and leaves the caret at its end, but
    // text_changed stays silent: the count is still four.
    e.set_text("by code");
    EXPECT_EQ(e.text(), "by co");
    EXPECT_EQ(e.caret_position(), 5);
    EXPECT_EQ(changes.size(), 4u);
}

TEST(TextureRect, StretchModesPlaceThePicture) {
    using M = TextureRect::StretchMode;
    const Vector2 tex(40, 20), box(100, 100);
    struct Case {
        M mode;
        Rect2 dst, src;
    };
    // KeepAspect scales by the smaller of 100 / 40 and 100 / 20, that is 2.5, and gets 100 x 50.
    // KeepAspectCovered takes the larger, 5: the picture would be 200 wide, so only the middle 20
    // of its 40 columns are used, from x = 10.
    const Case cases[] = {
        {M::Scale, Rect2(0, 0, 100, 100), Rect2(0, 0, 40, 20)},
        {M::Keep, Rect2(0, 0, 40, 20), Rect2(0, 0, 40, 20)},
        {M::KeepCentered, Rect2(30, 40, 40, 20), Rect2(0, 0, 40, 20)},
        {M::KeepAspect, Rect2(0, 0, 100, 50), Rect2(0, 0, 40, 20)},
        {M::KeepAspectCentered, Rect2(0, 25, 100, 50), Rect2(0, 0, 40, 20)},
        {M::KeepAspectCovered, Rect2(0, 0, 100, 100), Rect2(10, 0, 20, 20)},
    };
    for (const Case& c : cases) {
        const auto p = TextureRect::place(c.mode, tex, box);
        EXPECT_EQ(p.dst, c.dst) << int(c.mode);
        EXPECT_EQ(p.src, c.src) << int(c.mode);
    }
}

TEST(TextureRect, TilesAreCutAtTheEdges) {
    RecordingRenderer r;
    TextureRect t;
    t.set_texture(Texture::from_image(Image(40, 20), "tile"));
    EXPECT_EQ(t.size, Vector2(40, 20));  // sized to its first picture
    // Three columns, 40, 40 and 20 wide, by two rows, 20 and 10 high, make six tiles, drawn row by
    // row.
    t.size = {100, 30};
    t.stretch_mode = TextureRect::StretchMode::Tile;
    t._draw(r, Transform2D(), Color());
    const auto quads = r.of(Kind::Texture);
    ASSERT_EQ(quads.size(), 6u);
    // The last tile of the first row. Its source is cut to the same 20 x 20, so the picture is
    // cropped and not squeezed.
    EXPECT_EQ(quads[2].rect, Rect2(80, 0, 20, 20));
    EXPECT_EQ(quads[2].src, Rect2(0, 0, 20, 20));
    EXPECT_EQ(quads[5].rect, Rect2(80, 20, 20, 10));
}

TEST(TextureRect, TooManyTilesAreToldOnceInWholeNumbers) {
    RecordingRenderer r;
    TextureRect t;
    t.set_texture(Texture::from_image(Image(1, 1), "dot"));
    t.size = {1000, 1000};
    t.stretch_mode = TextureRect::StretchMode::Tile;
    // Started before the first draw, so that the messages of both draws are caught.
    testing::internal::CaptureStderr();
    t._draw(r, Transform2D(), Color());
    t._draw(r, Transform2D(), Color());
    const std::string log = testing::internal::GetCapturedStderr();
    // One tile for each of the 1000 x 1000 units. The number has to be written out in full, not in
    // an exponent form.
    EXPECT_NE(log.find("would need 1000000 tiles; only 4096 are drawn"), std::string::npos) << log;
    // The first and the last place of the word are the same, so the second draw added no message.
    EXPECT_EQ(log.find("tiles"), log.rfind("tiles")) << log;
}

TEST(RegisterNodeTypes, LayoutsCreateNodesAndSetPropertiesByName) {
    ClassRegistry reg;
    register_node_types(reg);
    for (const char* cls : {"Node2D", "Control", "CanvasLayer", "Sprite", "AnimatedSprite", "Label", "ColorRect",
                            "TextureRect", "Button", "Slider", "LineEdit", "ScrollContainer", "VBoxContainer",
                            "Viewport", "ViewportDisplay"}) {
        auto n = reg.create(cls);
        ASSERT_NE(n, nullptr) << cls;
        // The name a layout uses must be the one the node reports itself.
        EXPECT_STREQ(n->class_name(), cls);
    }
    // A name that cannot be created gives null.
    EXPECT_EQ(reg.create("CanvasItem"), nullptr);

    auto label = reg.create("Label");
    // Choices go in and come out as words, not as numbers.
    EXPECT_TRUE(reg.set_property(*label, "horizontal_alignment", "center"));
    EXPECT_TRUE(reg.set_property(*label, "modulate", Color(2, 1, 1, 0.5)));
    EXPECT_TRUE(reg.set_property(*label, "position", Vector2(3, 4)));
    EXPECT_TRUE(reg.set_property(*label, "visible_ratio", 0.25));
    EXPECT_EQ(reg.get_property(*label, "horizontal_alignment"), Variant("center"));
    EXPECT_EQ(reg.get_property(*label, "modulate"), Variant(Color(2, 1, 1, 0.5)));
    EXPECT_EQ(reg.get_property(*label, "position"), Variant(Vector2(3, 4)));
    // Never set here: it is the label's own default.
    EXPECT_EQ(reg.get_property(*label, "mouse_filter"), Variant("ignore"));
    EXPECT_EQ(reg.get_property(*label, "visible_ratio"), Variant(0.25));

    // The counter may already hold errors from earlier tests, so only the difference is checked.
    const int errors = log::count(log::Level::Error);
    // A word that is not one of the choices logs one error and leaves the property as it was.
    reg.set_property(*label, "vertical_alignment", "middle");
    EXPECT_EQ(log::count(log::Level::Error), errors + 1);
    EXPECT_EQ(reg.get_property(*label, "vertical_alignment"), Variant("top"));

    auto slider = reg.create("Slider");
    // The range goes first, since a value is held to the range in force when it is set. Whole
    // numbers are accepted, but the value reads back as a double.
    reg.set_property(*slider, "min_value", -1000);
    reg.set_property(*slider, "max_value", 0);
    reg.set_property(*slider, "value", -500);
    EXPECT_EQ(reg.get_property(*slider, "value"), Variant(-500.0));

    auto sprite = reg.create("AnimatedSprite");
    // The result tells that the method was found and called, not that an animation started.
    EXPECT_TRUE(reg.call_method(*sprite, "play", Array{"missing"}));  // logged, changes nothing
    EXPECT_EQ(reg.get_property(*sprite, "playing"), Variant(false));
}
