#pragma once
// Slider: a horizontal slider. Its value lies between min_value and
// max_value on multiples of step counted from min_value (step 0: any value).
// A press on it moves the grabber to the pointer and dragging follows it.
// value_changed is emitted whenever the value changes, from the pointer or
// from set_value, never when it stays the same. Drawn as a track across the
// middle, the part left of the grabber filled, and the grabber.
//
// A layout sets min_value and max_value before value, since a value is kept
// within the range in force when it is set.

#include "platform/scene/Control.hpp"

namespace platform {

class Slider : public Control {
public:
    using Control::Control;
    const char* class_name() const override { return "Slider"; }

    double value() const { return value_; }
    /// Sets the value, snapped to the step and kept within the range.
    void set_value(double v);
    double min_value() const { return min_; }
    double max_value() const { return max_; }
    double step() const { return step_; }
    /// Range ends; the value is kept within the new range. A maximum below the minimum
    /// leaves only the minimum.
    void set_min_value(double v);
    void set_max_value(double v);
    /// Step of the value; 0 or less lets it take any value.
    void set_step(double v);
    /// Where the value lies in the range, 0 to 1.
    double ratio() const;

    Color track_color{0.25, 0.25, 0.25, 1.0};
    Color fill_color{0.6, 0.6, 0.6, 1.0};
    Color grabber_color{1.0, 1.0, 1.0, 1.0};
    double track_height = 6.0;
    double grabber_width = 16.0;

    Signal<double> value_changed;

    Vector2 get_minimum_size() const override { return {grabber_width, track_height}; }
    void _draw(Renderer& renderer, const Transform2D& xf, const Color& tint) override;
    void _gui_mouse_down(int button, Vector2 local) override;
    void _gui_mouse_up(int button, Vector2 local, bool inside) override;
    void _gui_mouse_drag(Vector2 local) override;
    bool _gui_keeps_drag() const override { return true; }

private:
    double snapped(double v) const;
    void set_from_pointer(double x);

    double min_ = 0.0;
    double max_ = 100.0;
    double step_ = 1.0;
    double value_ = 0.0;
    bool dragging_ = false;
};

}  // namespace platform
