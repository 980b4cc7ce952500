#pragma once
// Variant: the typed value of every config file, layout property and save entry.
//
// Arrays and dictionaries are shared handles: copying a Variant that holds one
// copies the handle, not the elements, so a dictionary taken out of the save
// store and changed in place changes the store (the key-binding store relies on
// it). Use duplicate() for an independent copy.
//
//   Variant v = Dictionary{};            // empty dictionary
//   v.as_dictionary().set("a", 1);       // v now holds {"a": 1}
//   Variant w = v;                       // same dictionary
//   Variant x = v.duplicate();           // deep copy

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

struct Vector2 {
    double x = 0.0;
    double y = 0.0;
    Vector2() = default;
    Vector2(double x_, double y_) : x(x_), y(y_) {}
    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(double s) const { return {x * s, y * s}; }
    Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }
};

struct Color {
    double r = 1.0, g = 1.0, b = 1.0, a = 1.0;
    Color() = default;
    Color(double r_, double g_, double b_, double a_ = 1.0) : r(r_), g(g_), b(b_), a(a_) {}
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }
};

class Variant;

/// Shared, ordered list of values.
class Array {
public:
    Array();
    Array(std::initializer_list<Variant> items);
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    Variant& operator[](std::size_t i);
    const Variant& operator[](std::size_t i) const;
    void push_back(Variant v);
    void erase_at(std::size_t i);
    /// Removes the first element equal to v; false when there is none.
    bool erase(const Variant& v);
    bool contains(const Variant& v) const;
    void clear();
    std::vector<Variant>::iterator begin();
    std::vector<Variant>::iterator end();
    std::vector<Variant>::const_iterator begin() const;
    std::vector<Variant>::const_iterator end() const;
    /// Independent deep copy.
    Array duplicate() const;
    /// True when both handles point at the same elements.
    bool same(const Array& o) const;
    bool operator==(const Array& o) const;

private:
    std::shared_ptr<std::vector<Variant>> items_;
};

/// Shared dictionary from string keys to values, in insertion order; finding a key costs
/// O(log N) (see KeyIndex).
class Dictionary {
public:
    using Entry = std::pair<std::string, Variant>;
    Dictionary();
    Dictionary(std::initializer_list<Entry> items);
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    bool has(const std::string& key) const;
    /// The value of key, or def when absent.
    Variant get(const std::string& key, const Variant& def) const;
    Variant get(const std::string& key) const;
    /// Pointer to the stored value, or nullptr; valid until the next insert or erase.
    Variant* find(const std::string& key);
    const Variant* find(const std::string& key) const;
    /// Sets key to v; a new key goes last, an existing key keeps its place.
    void set(const std::string& key, Variant v);
    bool erase(const std::string& key);
    void clear();
    std::vector<std::string> keys() const;
    std::vector<Entry>::iterator begin();
    std::vector<Entry>::iterator end();
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;
    Dictionary duplicate() const;
    bool same(const Dictionary& o) const;
    bool operator==(const Dictionary& o) const;

private:
    struct Store;
    std::shared_ptr<Store> items_;
};

class Variant {
public:
    enum class Type { Null, Bool, Int, Real, String, Vector2, Color, Array, Dictionary };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool b) : v_(b) {}
    Variant(int i) : v_(static_cast<std::int64_t>(i)) {}
    Variant(long i) : v_(static_cast<std::int64_t>(i)) {}
    Variant(long long i) : v_(static_cast<std::int64_t>(i)) {}
    Variant(double d) : v_(d) {}
    Variant(const char* s) : v_(std::string(s)) {}
    Variant(std::string s) : v_(std::move(s)) {}
    Variant(platform::Vector2 p) : v_(p) {}
    Variant(platform::Color c) : v_(c) {}
    Variant(platform::Array a) : v_(std::move(a)) {}
    Variant(platform::Dictionary d) : v_(std::move(d)) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool is_null() const { return type() == Type::Null; }
    bool is_bool() const { return type() == Type::Bool; }
    bool is_int() const { return type() == Type::Int; }
    bool is_real() const { return type() == Type::Real; }
    /// Int or real.
    bool is_number() const { return is_int() || is_real(); }
    bool is_string() const { return type() == Type::String; }
    bool is_vector2() const { return type() == Type::Vector2; }
    bool is_color() const { return type() == Type::Color; }
    bool is_array() const { return type() == Type::Array; }
    bool is_dictionary() const { return type() == Type::Dictionary; }

    /// Lenient readers: the value converted where that is meaningful, else def. to_int cuts a
    /// real towards zero, gives the nearest integer for one beyond them and def for NaN.
    bool to_bool(bool def = false) const;
    std::int64_t to_int(std::int64_t def = 0) const;
    double to_real(double def = 0.0) const;
    std::string to_string(const std::string& def = "") const;
    platform::Vector2 to_vector2(platform::Vector2 def = {}) const;
    platform::Color to_color(platform::Color def = {}) const;

    /// Strict accessors; calling one of the wrong type is a programming fault.
    const std::string& as_string() const { return std::get<std::string>(v_); }
    platform::Array& as_array() { return std::get<platform::Array>(v_); }
    const platform::Array& as_array() const { return std::get<platform::Array>(v_); }
    platform::Dictionary& as_dictionary() { return std::get<platform::Dictionary>(v_); }
    const platform::Dictionary& as_dictionary() const { return std::get<platform::Dictionary>(v_); }

    /// Deep copy for arrays and dictionaries; plain copy otherwise.
    Variant duplicate() const;
    /// Deep equality; an int and a real of the same value are not equal (types survive).
    bool operator==(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }

    static const char* type_name(Type t);

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, platform::Vector2,
                 platform::Color, platform::Array, platform::Dictionary>
        v_;
};

}  // namespace platform
