/*
 * Drives controls with scripted mouse, touch, wheel and keyboard input and checks which of them
 * react, and in what order. The fixture owns the scene tree, the input state and the dispatcher,
 * and its helpers run whole frames: events are fed in, dispatched to the controls, and then the
 * tree is stepped. Buttons and other controls made by the fixture write their signals into one
 * shared log, which a test empties between its phases. The order of the log entries is part of
 * what is tested, so a change in the order of delivery shows up here as a failure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/input/InputState.hpp"
#include "platform/nodes/Button.hpp"
#include "platform/nodes/ColorRect.hpp"
#include "platform/nodes/Label.hpp"
#include "platform/nodes/LineEdit.hpp"
#include "platform/nodes/ScrollContainer.hpp"
#include "platform/nodes/Slider.hpp"
#include "platform/nodes/VBoxContainer.hpp"
#include "platform/scene/CanvasLayer.hpp"
#include "platform/scene/GuiInput.hpp"
#include "platform/scene/Node2D.hpp"
#include "platform/scene/SceneTree.hpp"

using namespace platform;
using Filter = Control::MouseFilter;

namespace {

constexpr double DT = 1.0 / 60.0;

// Each test gets a fresh tree, input state and dispatcher, so hover and pressed state cannot leak
// through them from one test to the next.
struct Pointer : ::testing::Test {
    SceneTree tree;
    InputState input;
    GuiInput gui;
    Node* screen = nullptr;
    // Signals in the order they were emitted, as "<event> <control name>". Entries pile up until
    // take() is called.
    std::vector<std::string> log;

    // The tree owns the scene root; screen only borrows it.
    void SetUp() override {
        tree.set_current_scene(std::make_unique<Node>("screen"));
        screen = tree.current_scene();
    }

    // Makes a control, gives it to the parent and returns a borrowed pointer. The position is a
    // starting value: a container parent may lay the control out elsewhere. The handlers capture
    // the fixture and a copy of the name, so they don't depend on the caller's string.
    template <class T = Button>
    T* add(Node* parent, const std::string& name, Rect2 r, Filter f = Filter::Stop) {
        auto* c = parent->add(std::make_unique<T>(name));
        c->position = r.position;
        c->size = r.size;
        c->mouse_filter = f;
        c->mouse_entered.connect([this, name] { log.push_back("enter " + name); });
        c->mouse_exited.connect([this, name] { log.push_back("exit " + name); });
        // Decided at compile time, because types such as ColorRect are also made here and need not
        // have a button's signals.
        if constexpr (std::is_base_of_v<Button, T>) {
            c->pressed.connect([this, name] { log.push_back("pressed " + name); });
            c->button_down.connect([this, name] { log.push_back("down " + name); });
        }
        return c;
    }

    // A list 100x100 of five rows 50 high, "row0" to "row4".
    ScrollContainer* five_rows() {
        auto* list = add<ScrollContainer>(screen, "list", Rect2(0, 0, 100, 100));
        auto* box = list->add(std::make_unique<VBoxContainer>("box"));
        // Without gaps the five rows are 250 high, which leaves 250 - 100 = 150 to scroll. The
        // scroll numbers in the tests that use this list rest on that.
        box->separation = 0;
        for (int i = 0; i < 5; ++i) add(box, "row" + std::to_string(i), Rect2(0, 0, 100, 50));
        return list;
    }

    // One frame: the backend's events, then dispatch, then the tree's step.
    void frame(const std::function<void()>& events = {}) {
        // Has to come before the events, so that they count as this frame's. The tree is stepped
        // after the dispatch, so nodes which a handler queues for freeing go at the end of the
        // same frame.
        input.begin_frame();
        // An idle frame passes no function, and calling an empty std::function would throw.
        if (events) events();
        gui.dispatch(tree, input);
        tree.step(DT);
    }
    void move(Vector2 p) {
        frame([&] { input.set_mouse_position(p); });
    }
    // Takes two frames: the pointer arrives and presses in the first and releases in the second.
    // An "enter" therefore comes ahead of its "down" even if the pointer was elsewhere before.
    void click(Vector2 p) {
        frame([&] {
            input.set_mouse_position(p);
            input.press_mouse(0);
        });
        frame([&] { input.release_mouse(0); });
    }
    // Hands over the entries and leaves the log empty, so the next check sees only what came after
    // this one.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

}  // namespace

TEST_F(Pointer, TheTopmostControlTakesTheClickAndIgnoredOnesLetItThrough) {
    add(screen, "below", Rect2(0, 0, 100, 100));
    add(screen, "above", Rect2(50, 50, 100, 100));
    add(screen, "ghost", Rect2(0, 0, 200, 200), Filter::Ignore);
    // Not made with add(), whose filter argument would overwrite the label's own default.
    auto* label = screen->add(std::make_unique<Label>("caption"));  // labels ignore by default
    label->size = {200, 200};

    // This point lies in all four rectangles. The ghost and the label come later in the tree than
    // "above", yet neither takes the click.
    click({60, 60});
    EXPECT_EQ(take(), (std::vector<std::string>{"enter above", "down above", "pressed above"}));
    EXPECT_EQ(gui.hovered()->name(), "above");
    // Outside "above", which starts at 50, so of the two buttons that stop the pointer only
    // "below" is hit.
    click({10, 10});
    EXPECT_EQ(take(), (std::vector<std::string>{"exit above", "enter below", "down below", "pressed below"}));
}

TEST_F(Pointer, PassLetsTheControlBelowTakeItTooAndStopEndsThere) {
    add(screen, "floor", Rect2(0, 0, 100, 100));
    add(screen, "stop", Rect2(0, 0, 100, 100));
    add(screen, "pass", Rect2(0, 0, 100, 100), Filter::Pass);
    // The last one added is on top, so the pointer meets "pass" first, goes on to "stop" and ends
    // there; "floor" hears nothing. Each phase runs through the whole chain, topmost first, before
    // the next phase starts.
    click({5, 5});
    EXPECT_EQ(take(), (std::vector<std::string>{"enter pass", "enter stop", "down pass", "down stop",
                                                "pressed pass", "pressed stop"}));
    ASSERT_EQ(gui.hovered_chain().size(), 2u);
}

TEST_F(Pointer, HigherLayersAreOnTopWhateverTheTreeOrder) {
    auto* layer = screen->add(std::make_unique<CanvasLayer>("popup_layer"));
    // The layer is added before its rival, so by tree order alone it would lie underneath; the
    // layer number is what lifts it.
    layer->layer = 3;
    add(layer, "in_layer", Rect2(0, 0, 100, 100));
    add(screen, "later_in_tree", Rect2(0, 0, 100, 100));
    click({5, 5});
    EXPECT_EQ(take(), (std::vector<std::string>{"enter in_layer", "down in_layer", "pressed in_layer"}));
    // Hiding the layer hides the control in it from the pointer too. The old control is told of
    // the exit before the new one is entered.
    layer->visible = false;
    move({5, 6});
    EXPECT_EQ(take(), (std::vector<std::string>{"exit in_layer", "enter later_in_tree"}));
}

TEST_F(Pointer, EnteredAndExitedFireOnceEach) {
    auto* b = add(screen, "b", Rect2(100, 100, 50, 50));
    move({0, 0});
    move({110, 110});
    move({120, 120});
    // An idle frame over the same button must not enter it a second time, just as the move inside
    // it did not.
    frame();
    EXPECT_TRUE(b->is_hovered());
    move({300, 300});
    move({310, 300});
    EXPECT_EQ(take(), (std::vector<std::string>{"enter b", "exit b"}));
    EXPECT_FALSE(b->is_hovered());
    EXPECT_EQ(gui.hovered(), nullptr);
}

TEST_F(Pointer, AControlAppearingUnderAStillPointerIsEnteredAndAHiddenOneExited) {
    move({10, 10});
    auto* shield = add<ColorRect>(screen, "shield", Rect2(0, 0, 1920, 1080));
    shield->modulate.a = 0.0;  // invisible, but still takes the pointer
    // No mouse event is fed in here: the hover is worked out again in each dispatch, not only when
    // the pointer moves.
    frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"enter shield"}));
    // Unlike an alpha of zero, hiding does take the control away from the pointer.
    shield->hide();
    frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"exit shield"}));
}

TEST_F(Pointer, ADisabledButtonIsNotPressedButStillShieldsWhatIsBelow) {
    add(screen, "below", Rect2(0, 0, 100, 100));
    auto* b = add(screen, "b", Rect2(0, 0, 100, 100));
    b->disabled = true;
    click({5, 5});
    EXPECT_EQ(take(), (std::vector<std::string>{"enter b"}));
    b->disabled = false;
    // The pointer never left, so this click brings no second "enter".
    click({5, 5});
    EXPECT_EQ(take(), (std::vector<std::string>{"down b", "pressed b"}));
}

TEST_F(Pointer, AReleaseAwayFromTheButtonIsNoClick) {
    auto* b = add(screen, "b", Rect2(0, 0, 100, 100));
    int ups = 0;
    // Counted apart, because add() does not log button_up.
    b->button_up.connect([&] { ++ups; });
    frame([&] {
        input.set_mouse_position({5, 5});
        input.press_mouse(0);
    });
    EXPECT_TRUE(b->is_pressed());
    // The button is left while the mouse is still held, so "exit" comes although no release has
    // happened yet.
    move({500, 5});
    frame([&] { input.release_mouse(0); });
    EXPECT_EQ(take(), (std::vector<std::string>{"enter b", "down b", "exit b"}));
    // A press that ends elsewhere still gets its button_up, exactly one, but no "pressed".
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(b->is_pressed());
}

TEST_F(Pointer, APressAndReleaseInOneFrameIsAClick) {
    add(screen, "b", Rect2(0, 0, 100, 100));
    // Once these events are in, the button is already up again. The press has to be kept as an
    // event of the frame, since looking only at what is held at dispatch would miss it.
    frame([&] {
        input.set_mouse_position({5, 5});
        input.press_mouse(0);
        input.release_mouse(0);
    });
    EXPECT_EQ(take(), (std::vector<std::string>{"enter b", "down b", "pressed b"}));
}

TEST_F(Pointer, ClippedAwayControlsAreNotUnderThePointer) {
    auto* list = add<ScrollContainer>(screen, "list", Rect2(0, 0, 100, 100));
    auto* box = list->add(std::make_unique<VBoxContainer>("box"));
    add(box, "first", Rect2(0, 0, 100, 80));
    add(box, "second", Rect2(0, 0, 100, 80));
    // The list ends at y = 100. The list logs its own "enter" as well, so an empty log means that
    // neither the row nor the list was hit.
    click({50, 150});  // where "second" lies, outside the list
    EXPECT_TRUE(take().empty());
}

TEST_F(Pointer, TheWheelAndADragScrollTheListAndADragIsNoClick) {
    auto* list = five_rows();
    list->scroll_step = 30;
    // The wheel goes to what lies under the pointer, so the pointer is put over the list first.
    // The drag below also starts from this point.
    move({50, 25});
    frame([&] { input.add_wheel(-1); });  // towards the player: down the list
    EXPECT_DOUBLE_EQ(list->scroll_vertical(), 30);
    // Ten notches of 30 would go far past the end; the position stops at max_scroll().
    frame([&] { input.add_wheel(-10); });
    EXPECT_DOUBLE_EQ(list->scroll_vertical(), list->max_scroll());
    EXPECT_DOUBLE_EQ(list->max_scroll(), 150);
    frame([&] { input.add_wheel(10); });
    EXPECT_DOUBLE_EQ(list->scroll_vertical(), 0);
    // Drops the entries logged so far, so that the check at the end covers only the drag.
    take();

    frame([&] { input.press_mouse(0); });
    move({50, 20});  // under the threshold: still a press of row0
    EXPECT_DOUBLE_EQ(list->scroll_vertical(), 0);
    move({50, 5});
    // The offset counts from the point of the press, not from where the threshold was crossed: 25
    // - (-15) = 40. Leaving the list does not end the drag.
    move({50, -15});  // outside the list, still dragging
    EXPECT_DOUBLE_EQ(list->scroll_vertical(), 40);
    frame([&] { input.release_mouse(0); });
    // rfind with position 0 matches only at the start of the line. A "down row0" is allowed, as
    // the press came before the drag was known to be one.
    for (const std::string& line : take()) EXPECT_EQ(line.rfind("pressed", 0), std::string::npos) << line;
}

// Rows of 50 in a list 100 high that rests on whole rows: a wheel notch moves one row, a drag
// let go between rows settles on the nearer one, so no row is ever left cut.
TEST_F(Pointer, AListThatSnapsRestsOnWholeRows) {
    auto* list = five_rows();
    // Equal to the row height, so every resting position falls on the edge of a row.
    list->snap_step = 50;
    move({50, 25});
    frame([&] { input.add_wheel(-1); });
    EXPECT_DOUBLE_EQ(list->scroll_vertical(), 50);
    // Stops at the end, 150, which is itself a multiple of the snap step.
    frame([&] { input.add_wheel(-10); });
    EXPECT_DOUBLE_EQ(list->scroll_vertical(), 150);
    frame([&] { input.add_wheel(1); });
    EXPECT_DOUBLE_EQ(list->scroll_vertical(), 100);

    // Pressed at y = 25 with the list at 100. Moving down to 58 is 33 pixels, and 100 - 33 = 67.
    frame([&] { input.press_mouse(0); });
    move({50, 45});
    move({50, 58});  // 33 down: the list follows the pointer while it is held
    EXPECT_DOUBLE_EQ(list->scroll_vertical(), 67);
    // 67 is 17 away from 50 and 33 away from 100, so the list settles on 50.
    frame([&] { input.release_mouse(0); });
    EXPECT_DOUBLE_EQ(list->scroll_vertical(), 50);
}

TEST_F(Pointer, ASliderFollowsADragInsideAScrollList) {
    auto* list = add<ScrollContainer>(screen, "list", Rect2(0, 0, 300, 100));
    auto* box = list->add(std::make_unique<VBoxContainer>("box"));
    auto* slider = add<Slider>(box, "volume", Rect2(0, 0, 216, 40));
    // Makes the content taller than the list, so that the list has something to scroll.
    add(box, "filler", Rect2(0, 0, 300, 400));
    slider->set_min_value(-1000);
    slider->set_max_value(0);
    std::vector<double> values;
    // Connected after the range is set, so changes made by the setup are not recorded.
    slider->value_changed.connect([&](double v) { values.push_back(v); });
    frame([&] {
        input.set_mouse_position({8, 20});  // the grabber's centre at the left end
        input.press_mouse(0);
    });
    // The grabber's centre runs from 8 to 208, a way of 200. At x = 108 it is 100 along, half of
    // the range from -1000 to 0, which gives -500. The pointer is also below the slider by now,
    // which is only 40 high.
    move({108, 60});  // a long way down too: the slider keeps the drag
    frame([&] { input.release_mouse(0); });
    EXPECT_DOUBLE_EQ(list->scroll_vertical(), 0);
    EXPECT_EQ(values, (std::vector<double>{-1000, -500}));
}

TEST_F(Pointer, AClickFocusesATextFieldThatThenTakesTheTyping) {
    auto* field = add<LineEdit>(screen, "field", Rect2(0, 0, 200, 40));
    add(screen, "elsewhere", Rect2(0, 100, 200, 40));
    std::vector<std::string> events;
    field->focus_entered.connect([&] { events.push_back("focus in"); });
    field->focus_exited.connect([&] { events.push_back("focus out"); });
    field->text_changed.connect([&](const std::string& t) { events.push_back("changed " + t); });
    field->text_entered.connect([&](const std::string& t) { events.push_back("entered " + t); });

    // Nothing has the focus yet, so this text goes nowhere and brings no event.
    frame([&] { input.add_text("ignored"); });
    click({10, 10});
    // Each piece of text is taken on its own, with its own change signal, and the text goes in
    // ahead of the key: "5", then "50x", then Backspace leaves "50".
    frame([&] {
        input.add_text("5");
        input.add_text("0x");
        input.press_key(key_code_from_name("backspace"));
    });
    frame([&] {
        input.release_key(key_code_from_name("backspace"));
        input.press_key(key_code_from_name("enter"));
    });
    // Clicking another control takes the focus from the field, so the text of the next frame is
    // lost.
    click({10, 110});
    frame([&] { input.add_text("lost"); });
    EXPECT_EQ(field->text(), "50");
    EXPECT_EQ(events, (std::vector<std::string>{"focus in", "changed 5", "changed 50x", "changed 50",
                                                "entered 50", "focus out"}));
    EXPECT_EQ(Control::focus_owner(), nullptr);
}

// A field showing 5 that the player clicks and types 4 into holds 4, not 54; a paste goes in
// as typing does, through the field's filter and its length.
TEST_F(Pointer, AFieldSelectedOnFocusIsReplacedByTypingAndPasting) {
    auto* field = add<LineEdit>(screen, "field", Rect2(0, 0, 200, 40));
    field->select_on_focus = true;
    field->set_max_length(6);
    field->accepts = [](char32_t c) { return c >= '0' && c <= '9'; };
    field->set_text("5");
    // The filter leaves "12345678" of this. Behind the "4" there is room for five more characters,
    // which gives "412345"; over a full selection six fit, which gives "123456".
    std::string clipboard = " 12-34\n5678";
    // The dispatcher gets the clipboard through this function. It refers to the local string, so
    // it may be used only within this test.
    gui.clipboard_text = [&] { return clipboard; };
    const KeyCode ctrl = key_code_from_name("ctrl"), v = key_code_from_name("v");
    const KeyCode shift = key_code_from_name("shift"), insert = key_code_from_name("insert");
    // The held key goes down first and comes up last, so it is down when the other key arrives.
    auto chord = [&](KeyCode held, KeyCode key) {
        frame([&] {
            input.press_key(held);
            input.press_key(key);
        });
        frame([&] {
            input.release_key(key);
            input.release_key(held);
        });
    };

    click({10, 10});
    EXPECT_TRUE(field->has_selection()) << "the click that gave the focus keeps the text selected";
    frame([&] { input.add_text("4"); });
    EXPECT_EQ(field->text(), "4");
    chord(ctrl, v);
    EXPECT_EQ(field->text(), "412345") << "only what the field takes, cut to its length";
    field->select_all();
    chord(shift, insert);
    EXPECT_EQ(field->text(), "123456");
    frame([&] { input.press_key(v); });  // without Ctrl a plain key, which the field ignores
    EXPECT_EQ(field->text(), "123456");

    click({10, 110});
    field->grab_focus();  // as the keyboard's Tab and Enter, or the pad, give it
    EXPECT_TRUE(field->has_selection());
    // Given up so that the next click gives the focus anew, which is what selects the text.
    field->release_focus();
    click({10, 10});
    ASSERT_TRUE(field->has_selection());
    frame([&] { input.press_key(key_code_from_name("backspace")); });
    EXPECT_EQ(field->text(), "") << "Backspace takes the whole selection";
    field->set_text("77");
    field->select_all();
    // The caret goes from behind "77" to between the two digits, so the "1" lands in the middle.
    frame([&] { input.press_key(key_code_from_name("left")); });
    frame([&] { input.add_text("1"); });
    EXPECT_EQ(field->text(), "717") << "a key that moves the caret lets the selection go";
}

TEST_F(Pointer, TheFocusGoesWhenItsFieldLeavesTheTree) {
    auto* field = add<LineEdit>(screen, "field", Rect2(0, 0, 200, 40));
    click({10, 10});
    ASSERT_TRUE(field->has_focus());
    // Hiding is enough to lose the focus. The text comes in the very next frame, so the focus must
    // be dropped before the text is handed out.
    field->hide();
    frame([&] { input.add_text("x"); });
    EXPECT_FALSE(field->has_focus());
    EXPECT_EQ(field->text(), "");
}

TEST_F(Pointer, ReceiversMayFreeWhatTheyClick) {
    auto* popup = screen->add(std::make_unique<Node2D>("popup"));
    auto* close = add(popup, "close", Rect2(0, 0, 100, 100), Filter::Pass);
    auto* other = add(popup, "other", Rect2(0, 0, 100, 100), Filter::Pass);
    // "other" was added last and hears the release first. Its handler queues the parent of both,
    // so "close", next in the chain, must not be told: neither its "pressed" nor "close saw it" is
    // logged.
    other->pressed.connect([popup] { popup->queue_free(); });
    close->pressed.connect([this] { log.push_back("close saw it"); });
    // The step that ends this click frees the popup, so the pointers to it and its two buttons
    // must not be used afterwards.
    click({5, 5});
    EXPECT_EQ(take(), (std::vector<std::string>{"enter other", "enter close", "down other", "down close",
                                                "pressed other"}));
    // The dispatcher had both buttons as hovered; it must have let go of them instead of reaching
    // for freed nodes.
    frame();
    EXPECT_EQ(gui.hovered(), nullptr);
}

// Hit tests pass over subtrees with no control: what a subtree holds must stay counted
// when controls and layers come and go below nodes already in the tree.
TEST_F(Pointer, ControlsAndLayersMovedInAndOutOfPlainSubtreesAreFoundAndForgotten) {
    auto* world = screen->add(std::make_unique<Node2D>("world"));
    auto* deep = world->add(std::make_unique<Node>("deep"));
    EXPECT_EQ(screen->controls_in_subtree(), 0u);
    // Added two levels below "world", so the count has to travel up through every ancestor.
    auto* late = add(deep, "late", Rect2(0, 0, 100, 100));
    EXPECT_EQ(world->controls_in_subtree(), 1u);
    move({5, 5});
    EXPECT_EQ(take(), (std::vector<std::string>{"enter late"}));

    auto layer = std::make_unique<CanvasLayer>("popup_layer");
    layer->layer = 2;
    // The layer gets its control while it is still outside the tree. Adding the layer must then
    // bring in the counts of its whole subtree at once.
    add(layer.get(), "popup", Rect2(0, 0, 100, 100));
    auto* popup_layer = deep->add(std::move(layer));
    EXPECT_EQ(tree.root()->canvases_in_subtree(), 1u);
    move({5, 6});
    EXPECT_EQ(take(), (std::vector<std::string>{"exit late", "enter popup"}));

    // The returned pointer keeps the removed layer and its control alive, and the control still
    // gets its "exit" in the next frame.
    auto taken = deep->remove_child(popup_layer);
    EXPECT_EQ(tree.root()->canvases_in_subtree(), 0u);
    EXPECT_EQ(world->controls_in_subtree(), 1u);
    move({5, 5});
    EXPECT_EQ(take(), (std::vector<std::string>{"exit popup", "enter late"}));
    // Kept for the same reason: the pointer was over this control when it was taken out.
    auto gone = deep->remove_child(late);
    EXPECT_EQ(screen->controls_in_subtree(), 0u);
    move({5, 6});
    EXPECT_EQ(gui.hovered(), nullptr);
}

TEST_F(Pointer, AFingerTapsAsAClickAndLeavesNothingPointedOnceLifted) {
    add(screen, "b", Rect2(100, 100, 50, 50));
    frame([&] { input.press_finger(0, {110, 110}); });
    EXPECT_EQ(take(), (std::vector<std::string>{"enter b", "down b"}));
    // The click is finished first, and only then does the control lose the pointer.
    frame([&] { input.release_finger(0, {112, 111}); });
    EXPECT_EQ(take(), (std::vector<std::string>{"pressed b", "exit b"}));
    // With no finger down nothing is pointed at, so an idle frame must not enter the button again
    // at the last touch.
    frame();
    EXPECT_EQ(gui.hovered(), nullptr);
    EXPECT_TRUE(take().empty());
    // Down and up between two frames: still a click, and still nothing pointed after.
    frame([&] {
        input.press_finger(0, {120, 120});
        input.release_finger(0, {120, 120});
    });
    EXPECT_EQ(take(), (std::vector<std::string>{"enter b", "down b", "pressed b", "exit b"}));
    // The mouse points again as soon as it moves.
    move({121, 120});
    EXPECT_EQ(take(), (std::vector<std::string>{"enter b"}));
}

TEST_F(Pointer, AFingerThatSlidesOffAButtonDoesNotClickItAndASecondFingerIsNoPointer) {
    add(screen, "b", Rect2(100, 100, 50, 50));
    add(screen, "c", Rect2(300, 100, 50, 50));
    frame([&] { input.press_finger(0, {110, 110}); });
    frame([&] { input.move_finger(0, {400, 400}); });
    // The first finger is still down. The second one taps right on "c", and no entry for "c" may
    // appear in the log.
    frame([&] { input.press_finger(1, {310, 110}); });
    frame([&] { input.release_finger(1, {310, 110}); });
    frame([&] { input.release_finger(0, {400, 400}); });
    EXPECT_EQ(take(), (std::vector<std::string>{"enter b", "down b", "exit b"}));
    // Once the first finger is lifted, the mouse button it stood for must be up too.
    EXPECT_FALSE(input.is_mouse_held(0));
}
