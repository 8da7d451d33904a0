#pragma once
// Boards written as rows of tokens, one token a cell, for the tests' boards and level files:
//
//   1..6  colour blocks Block1..Block6      E  a gap (Empty)     .  a hole
//   B     ball       S  stone      T  stone2      C  item (Collectable)
//   H V   horizontal and vertical bombs     D  dynamite          X  colour bomb
//   a "*" after a token puts ice on the cell. Level files also take R, a random block.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "game/puzzle/Board.h"

namespace TestSupport {

using Ostrevan::Game::Common::Board;
using Ostrevan::Game::Common::PieceKind;

// The token of every kind, in PieceKind order.
inline constexpr std::array<const char*, Ostrevan::Game::Common::kPieceKindCount> kPieceTokens = {
    ".", "1", "2", "3", "4", "5", "6", "E", "B", "S", "T", "C", "H", "V", "D", "X"};

inline std::string TokenOf(PieceKind kind) { return kPieceTokens[static_cast<size_t>(kind)]; }

// The kind of a token (without its ice mark); false for a token that names no kind.
inline bool PieceOfToken(const std::string& token, PieceKind& kind) {
    for (size_t i = 0; i < kPieceTokens.size(); ++i)
        if (token == kPieceTokens[i]) {
            kind = static_cast<PieceKind>(i);
            return true;
        }
    return false;
}

inline std::vector<std::string> Tokens(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// A board value from rows of tokens.
inline Board BoardOf(const std::vector<std::string>& rows) {
    const int width = rows.empty() ? 0 : static_cast<int>(Tokens(rows.front()).size());
    Board board(width, static_cast<int>(rows.size()));
    for (int y = 0; y < board.height(); ++y) {
        const auto tokens = Tokens(rows[static_cast<size_t>(y)]);
        EXPECT_EQ(static_cast<int>(tokens.size()), width) << "row " << y << " of the board";
        for (int x = 0; x < width && x < static_cast<int>(tokens.size()); ++x) {
            std::string token = tokens[static_cast<size_t>(x)];
            const bool ice = !token.empty() && token.back() == '*';
            if (ice) token.pop_back();
            PieceKind kind = PieceKind::Hole;
            EXPECT_TRUE(PieceOfToken(token, kind)) << "unknown board token " << token;
            board.Set(board.Index(x, y), kind);
            board.SetIce(board.Index(x, y), ice);
        }
    }
    return board;
}

// The board as rows of tokens, "*" marking ice.
inline std::vector<std::string> RowsOf(const Board& board) {
    std::vector<std::string> rows;
    for (int y = 0; y < board.height(); ++y) {
        std::string row;
        for (int x = 0; x < board.width(); ++x) {
            if (x) row += ' ';
            row += TokenOf(board.At(x, y));
            if (board.Iced(board.Index(x, y))) row += '*';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace TestSupport
