/*
 * Implements the shared containers and the conversions of Variant. An Array or Dictionary holds a
 * shared_ptr to its contents, so writes through one handle show in the handles copied from it, and
 * only duplicate() breaks the tie. A Dictionary pairs a vector of entries, which fixes the order,
 * with an index of positions in it; code that adds or removes entries has to keep the two in step.
 * Variant and its containers call each other in turn for deep copies and deep comparison.
 */
#include "platform/core/Variant.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/KeyIndex.hpp"

namespace platform {

// ---- Array

Array::Array() : items_(std::make_shared<std::vector<Variant>>()) {}
Array::Array(std::initializer_list<Variant> items)
    : items_(std::make_shared<std::vector<Variant>>(items)) {}
std::size_t Array::size() const { return items_->size(); }
Variant& Array::operator[](std::size_t i) { return (*items_)[i]; }
const Variant& Array::operator[](std::size_t i) const { return (*items_)[i]; }
// Taking v by value makes a.push_back(a[0]) work: the copy exists before the vector can grow and
// move its elements.
void Array::push_back(Variant v) { items_->push_back(std::move(v)); }
// An index past the end is ignored here, whereas operator[] does not check its index at all.
void Array::erase_at(std::size_t i) {
    if (i < items_->size()) items_->erase(items_->begin() + static_cast<std::ptrdiff_t>(i));
}
bool Array::erase(const Variant& v) {
    auto it = std::find(items_->begin(), items_->end(), v);
    if (it == items_->end()) return false;
    items_->erase(it);
    return true;
}
bool Array::contains(const Variant& v) const {
    return std::find(items_->begin(), items_->end(), v) != items_->end();
}
void Array::clear() { items_->clear(); }
std::vector<Variant>::iterator Array::begin() { return items_->begin(); }
std::vector<Variant>::iterator Array::end() { return items_->end(); }
std::vector<Variant>::const_iterator Array::begin() const { return items_->begin(); }
std::vector<Variant>::const_iterator Array::end() const { return items_->end(); }
Array Array::duplicate() const {
    Array out;
    out.items_->reserve(items_->size());
    for (const auto& v : *items_) out.items_->push_back(v.duplicate());
    return out;
}
bool Array::same(const Array& o) const { return items_.get() == o.items_.get(); }
// The handle test comes first, so an array holding NaN equals itself through a shared handle but
// not its own duplicate, where NaN is compared with NaN.
bool Array::operator==(const Array& o) const { return same(o) || *items_ == *o.items_; }

// ---- Dictionary

// The entries in insertion order, and where each key stands.
struct Dictionary::Store {
    std::vector<Entry> entries;
    KeyIndex<Entry> index;
};

Dictionary::Dictionary() : items_(std::make_shared<Store>()) {}
// Going through set() keeps keys unique: {"a", 1}, {"b", 2}, {"a", 3} gives a = 3 first, then b =
// 2.
Dictionary::Dictionary(std::initializer_list<Entry> items) : Dictionary() {
    for (const auto& e : items) set(e.first, e.second);
}
std::size_t Dictionary::size() const { return items_->entries.size(); }
bool Dictionary::has(const std::string& key) const { return find(key) != nullptr; }
// Returns a copy, yet a nested array or dictionary in it still shares its elements with the stored
// one.
Variant Dictionary::get(const std::string& key, const Variant& def) const {
    const Variant* v = find(key);
    return v ? *v : def;
}
Variant Dictionary::get(const std::string& key) const { return get(key, Variant()); }
Variant* Dictionary::find(const std::string& key) {
    const std::size_t i = items_->index.find(items_->entries, key);
    return i == KeyIndex<Entry>::npos ? nullptr : &items_->entries[i].second;
}
const Variant* Dictionary::find(const std::string& key) const {
    const std::size_t i = items_->index.find(items_->entries, key);
    return i == KeyIndex<Entry>::npos ? nullptr : &items_->entries[i].second;
}
void Dictionary::set(const std::string& key, Variant v) {
    if (Variant* slot = find(key)) {
        *slot = std::move(v);
        // No key moved, so the index needs no word of this change.
        return;
    }
    items_->entries.emplace_back(key, std::move(v));
    // Must follow the append, since the index is handed the entries with the new key already last.
    items_->index.added(items_->entries);
}
bool Dictionary::erase(const std::string& key) {
    const std::size_t i = items_->index.find(items_->entries, key);
    if (i == KeyIndex<Entry>::npos) return false;
    items_->entries.erase(items_->entries.begin() + static_cast<std::ptrdiff_t>(i));
    // Erasing entry 1 of 4 moves entries 2 and 3 down to 1 and 2, so the positions known to the
    // index no longer hold.
    items_->index.reset();
    return true;
}
void Dictionary::clear() {
    items_->entries.clear();
    items_->index.reset();
}
std::vector<std::string> Dictionary::keys() const {
    std::vector<std::string> out;
    out.reserve(size());
    for (const auto& e : items_->entries) out.push_back(e.first);
    return out;
}
// Change only the value through this iterator: the index is not told when a key is altered in
// place.
std::vector<Dictionary::Entry>::iterator Dictionary::begin() { return items_->entries.begin(); }
std::vector<Dictionary::Entry>::iterator Dictionary::end() { return items_->entries.end(); }
std::vector<Dictionary::Entry>::const_iterator Dictionary::begin() const { return items_->entries.begin(); }
std::vector<Dictionary::Entry>::const_iterator Dictionary::end() const { return items_->entries.end(); }
Dictionary Dictionary::duplicate() const {
    Dictionary out;
    out.items_->entries.reserve(size());
    // The source's keys are already unique, so entries are appended directly, without the search
    // that set() makes for each.
    for (const auto& e : items_->entries) out.items_->entries.emplace_back(e.first, e.second.duplicate());
    return out;
}
bool Dictionary::same(const Dictionary& o) const { return items_.get() == o.items_.get(); }
bool Dictionary::operator==(const Dictionary& o) const {
    // Compares the entries as vectors, so order counts: {a: 1, b: 2} differs from {b: 2, a: 1}.
    return same(o) || items_->entries == o.items_->entries;
}

// ---- Variant

namespace {
// A real cut to an integer; one beyond the integers (a typo like 1e300 in a map's object
// file, inf) gives the nearest integer, NaN none. Converting those directly is undefined.
std::int64_t real_to_int(double d, std::int64_t def) {
    // A double holds 2^63 exactly but not the largest int64, which is 2^63 - 1, so the upper test
    // is >= on this value. -2^63 is itself a valid int64, so the lower test is a strict <.
    constexpr double TWO_TO_63 = 9223372036854775808.0;
    if (std::isnan(d)) return def;
    if (d >= TWO_TO_63) return std::numeric_limits<std::int64_t>::max();
    if (d < -TWO_TO_63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}
}  // namespace

// NaN counts as true because it differs from 0.0. Strings and containers give def, whatever they
// hold.
bool Variant::to_bool(bool def) const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_);
        case Type::Int: return std::get<std::int64_t>(v_) != 0;
        case Type::Real: return std::get<double>(v_) != 0.0;
        default: return def;
    }
}

std::int64_t Variant::to_int(std::int64_t def) const {
    switch (type()) {
        case Type::Int: return std::get<std::int64_t>(v_);
        case Type::Real: return real_to_int(std::get<double>(v_), def);
        case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
        default: return def;
    }
}

// Unlike to_int, a bool is not converted and gives def. Integers beyond 2^53 may be rounded to the
// nearest double.
double Variant::to_real(double def) const {
    switch (type()) {
        case Type::Int: return static_cast<double>(std::get<std::int64_t>(v_));
        case Type::Real: return std::get<double>(v_);
        default: return def;
    }
}

// Does no formatting: a Variant holding the int 5 gives def, not "5".
std::string Variant::to_string(const std::string& def) const {
    return is_string() ? std::get<std::string>(v_) : def;
}

Vector2 Variant::to_vector2(Vector2 def) const {
    return is_vector2() ? std::get<Vector2>(v_) : def;
}

Color Variant::to_color(Color def) const { return is_color() ? std::get<Color>(v_) : def; }

// Recurses through the containers' duplicate(), which call this for each element, so nested
// containers are copied at every depth.
Variant Variant::duplicate() const {
    if (is_array()) return Variant(as_array().duplicate());
    if (is_dictionary()) return Variant(as_dictionary().duplicate());
    return *this;
}

// std::variant compares the held alternative before the value, so 1 and 1.0 differ.
bool Variant::operator==(const Variant& o) const { return v_ == o.v_; }

const char* Variant::type_name(Type t) {
    switch (t) {
        case Type::Null: return "null";
        case Type::Bool: return "bool";
        case Type::Int: return "int";
        case Type::Real: return "real";
        case Type::String: return "string";
        case Type::Vector2: return "Vector2";
        case Type::Color: return "Color";
        case Type::Array: return "array";
        case Type::Dictionary: return "dictionary";
    }
    // Reached only by a Type value outside the enumerators.
    return "?";
}

}  // namespace platform
