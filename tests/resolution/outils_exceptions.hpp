#pragma once
// Checks that an operation raises one kind of error, and reads back the report it prints.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <typeinfo>

// The report (what()) of the exception of type E that f raises; a test failure and "" when f
// returns or raises anything else.
template <class E, class F>
std::string rapport_de(F&& f) {
  try {
    f();
  } catch (const E& erreur) {
    return erreur.what();
  } catch (const std::exception& autre) {
    ADD_FAILURE() << "expected " << typeid(E).name() << ", got " << typeid(autre).name() << ": " << autre.what();
    return "";
  }
  ADD_FAILURE() << "expected " << typeid(E).name() << ", nothing was raised";
  return "";
}
