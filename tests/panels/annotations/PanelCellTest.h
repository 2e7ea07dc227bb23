// What the table tests of the annotation panels' own rules share: the host's messages, and texts
// typed into cells that the panel refuses, each with its message and the cell's old value kept.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace annotation_test {

struct RefusedCell {
  int column;
  const char* typed;
  const char* message;
};

template <class Base>
class PanelCellTest : public Base {
 protected:
  std::vector<std::string> Messages() const { return this->hostMessages.MessageTexts(); }
  // Each text typed into its cell of `row` is refused with its message: the cell keeps its old
  // text and the Enter that follows does not move on.
  void ExpectRefused(int row, std::initializer_list<RefusedCell> cells) {
    for (const RefusedCell& c : cells) {
      const std::string old = this->Cell(row, c.column);
      this->hostMessages.Clear();
      this->Type(row, c.column, c.typed);
      EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.typed;
      EXPECT_EQ(this->Cell(row, c.column), old) << c.typed;
      EXPECT_FALSE(this->panel.m_moveOn) << c.typed;
    }
  }
};

}  // namespace annotation_test
