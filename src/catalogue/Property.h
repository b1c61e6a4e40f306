#pragma once

#include <utility>

// One field of a catalogue object with its getter (named as the field) and setter (`set` plus the
// field name). Each field is declared once, with its type and initial value, in the class body.
#define HALVORN_PROPERTY(Type, name, Setter, initial)  \
 public:                                               \
  const Type& name() const { return name##_; }         \
  void Setter(Type newValue) { name##_ = std::move(newValue); } \
                                                       \
 private:                                              \
  Type name##_ = initial;

// A reference to an object that is not owned.
#define HALVORN_REFERENCE(Type, name, Setter)     \
 public:                                          \
  Type* name() const { return name##_; }          \
  void Setter(Type* newValue) { name##_ = newValue; } \
                                                  \
 private:                                         \
  Type* name##_ = nullptr;
