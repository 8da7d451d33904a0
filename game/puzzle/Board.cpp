/*
 * Applies the rules of play to a flat array of cells, each call changing the array or only reading
 * it and returning its result in a fixed order. A tap runs through Group and PopGroup. A special
 * block runs through a resolver such as Blast and then Chain, which both only read, and Destroy
 * empties the cells they found. Fall, Refill and CollectItems then work column by column on the
 * holes left behind. At and Iced accept any index, but Set and SetIce do not check theirs, so the
 * callers here bound a cell before they write to it.
 */
#include "game/puzzle/Board.h"

#include <algorithm>

#include "game/puzzle/Level.h"

namespace Ostrevan::Game::Common {

// Negative sizes become 0, giving a board without cells. cells_ is sized from width_ and height_,
// so those two must stay declared before it. A 3 x 4 board has cells 0 to 11.
Board::Board(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), cells_(static_cast<size_t>(width_) * height_) {}

Board Board::FromLevel(const Level& level, const std::function<PieceKind()>& randomColour) {
    Board board(level.width, level.height);
    // The tile list may be shorter or longer than the board, and the smaller count wins. A 9 x 9
    // level with 70 tiles fills cells 0 to 69 and leaves 70 to 80 as holes.
    const int cells = std::min(board.cells(), static_cast<int>(level.tiles.size()));
    for (int cell = 0; cell < cells; ++cell) {
        const LevelTile* tile = level.tiles[static_cast<size_t>(cell)].get();
        // A missing tile keeps the default cell, a hole without ice, and draws no colour.
        if (!tile) continue;
        PieceKind piece = PieceKind::Hole;
        // randomColour must hold a function if the level has a RandomBlock, since calling an empty
        // std::function throws. A tile that is neither a block nor a booster stays a hole but can
        // still carry ice.
        if (const auto* block = dynamic_cast<const BlockTile*>(tile))
            piece = block->type == BlockType::RandomBlock ? randomColour() : PieceOf(block->type);
        else if (const auto* special = dynamic_cast<const BoosterTile*>(tile))
            piece = PieceOf(special->type);
        board.Set(cell, piece);
        board.SetIce(cell, tile->blockerType == BlockerType::Ice);
    }
    return board;
}

std::array<int, 4> Board::Neighbours(int cell) const {
    // The cell must be on the board, which also keeps width_ from being 0 in the division. Going
    // through x and y stops a row from wrapping: on a board 5 wide, cell 5 is x 0, y 1, so its
    // left neighbour is -1 and not cell 4.
    const int x = cell % width_, y = cell / width_;
    return {OnBoard(x, y - 1) ? cell - width_ : -1, OnBoard(x, y + 1) ? cell + width_ : -1,
            OnBoard(x - 1, y) ? cell - 1 : -1, OnBoard(x + 1, y) ? cell + 1 : -1};
}

bool Board::AnyPiece() const {
    // Everything but a hole counts, gaps and stones included.
    return std::any_of(cells_.begin(), cells_.end(), [](const Cell& c) { return c.piece != PieceKind::Hole; });
}

int Board::FirstSpecial() const {
    for (int cell = 0; cell < cells(); ++cell)
        if (IsSpecial(At(cell))) return cell;
    return -1;
}

// ---- a tap on a group ----

void Board::GroupFrom(int start, PieceKind kind, std::vector<char>& seen, std::vector<int>& group) const {
    // Depth first in the order of a recursive search: a cell joins the group when it is reached,
    // then its neighbours are searched one after the other, each to the end of its own branch.
    struct Frame {
        int cell;
        int next;  // the neighbour to look at next
    };
    // The search keeps its own stack, so a group that covers the whole board does not deepen the
    // call stack. On a 2 x 2 board of one colour, starting at cell 0, the order is 0, 2, 3, 1:
    // below first, then right, then above.
    std::vector<Frame> stack{{start, 0}};
    // A cell is marked when it is pushed, not when it is finished, so no cell is pushed or listed
    // twice.
    seen[static_cast<size_t>(start)] = 1;
    group.push_back(start);
    while (!stack.empty()) {
        // This reference is dead after the push_back at the end of the loop, which may move the
        // stack's storage. It has to be fetched again on each pass.
        Frame& top = stack.back();
        if (top.next == 4) {
            stack.pop_back();
            continue;
        }
        // The index advances before a neighbour is pushed, so the search resumes with the
        // following neighbour once that branch is done.
        const int other = Neighbours(top.cell)[static_cast<size_t>(top.next++)];
        if (other < 0 || seen[static_cast<size_t>(other)] || At(other) != kind) continue;
        seen[static_cast<size_t>(other)] = 1;
        group.push_back(other);
        stack.push_back({other, 0});
    }
}

std::vector<int> Board::Group(int cell) const {
    std::vector<int> group;
    // Off the board At gives a hole, which is no block, so the function returns before Neighbours
    // could divide by a zero width.
    const PieceKind kind = At(cell);
    if (!IsBlock(kind)) return group;
    const auto around = Neighbours(cell);
    // A lone piece ends here, so a group is either empty or has at least two cells.
    if (std::none_of(around.begin(), around.end(), [&](int other) { return other >= 0 && At(other) == kind; }))
        return group;
    std::vector<char> seen(cells_.size(), 0);
    GroupFrom(cell, kind, seen, group);
    return group;
}

// Obstacles can themselves form a group, for example two balls side by side. Leaving members out
// stops PopGroup from emptying one as a neighbour before its own turn, which would record it
// twice.
std::vector<int> Board::ObstaclesBeside(int cell, const std::vector<int>& group) const {
    std::vector<int> obstacles;
    if (cell < 0 || cell >= cells()) return obstacles;
    for (int other : Neighbours(cell))
        if (other >= 0 && IsObstacle(At(other)) && std::find(group.begin(), group.end(), other) == group.end())
            obstacles.push_back(other);
    return obstacles;
}

// With a pair in cells 0 and 1 of a board 5 wide and a ball in cell 5, the hits come out as 5, 0,
// 1: the ball falls to member 0 before that member is emptied.
Board::Pop Board::PopGroup(int cell) {
    Pop pop;
    pop.group = Group(cell);
    for (int member : pop.group) {
        // The ice is read before it is cleared because the member's hit, added further down,
        // reports it.
        const bool ice = Iced(member);
        SetIce(member, false);
        for (int obstacle : ObstaclesBeside(member, pop.group)) {
            pop.hits.push_back({obstacle, At(obstacle), false});
            // Emptying the obstacle at once keeps it from being hit again by a later member that
            // also touches it.
            Set(obstacle, PieceKind::Hole);
        }
        pop.hits.push_back({member, At(member), ice});
        Set(member, PieceKind::Hole);
    }
    return pop;
}

// ---- special blocks ----

bool Board::IsHittable(int cell) const {
    // Off the board the piece is a hole, so the answer is false there too.
    const PieceKind piece = At(cell);
    return piece != PieceKind::Hole && piece != PieceKind::Empty && piece != PieceKind::Collectable;
}

// The bomb's kind comes from the argument and the cell's own piece is not read, so the question
// can be asked for a bomb that does not stand there.
LineCombo Board::LineComboAt(int cell, PieceKind bomb) const {
    bool matching = false, nonMatching = false;
    if (cell < 0 || cell >= cells()) return LineCombo::None;
    for (int other : Neighbours(cell)) {
        if (other < 0 || !IsLineBomb(At(other))) continue;
        if (At(other) == bomb)
            matching = true;
        else
            nonMatching = true;
    }
    if (nonMatching) return LineCombo::NonMatching;
    return matching ? LineCombo::Matching : LineCombo::None;
}

bool Board::Touches(int cell, PieceKind kind) const {
    if (cell < 0 || cell >= cells()) return false;
    const auto around = Neighbours(cell);
    return std::any_of(around.begin(), around.end(), [&](int other) { return other >= 0 && At(other) == kind; });
}

std::vector<int> Board::Pattern(int cell, PieceKind special, PieceKind colour) const {
    std::vector<int> hit;
    if (cell < 0 || cell >= cells() || !IsSpecial(special)) return hit;
    // Rows, columns and squares overlap, and these marks keep the first place of a cell in the
    // order and drop the later ones.
    std::vector<char> taken(cells_.size(), 0);
    const auto add = [&](int x, int y) {
        // Coordinates past the edge are dropped here, so the cases below can ask for row -1 or
        // column width_ without checks of their own.
        if (!OnBoard(x, y)) return;
        const int at = Index(x, y);
        if (taken[static_cast<size_t>(at)] || !IsHittable(at)) return;
        taken[static_cast<size_t>(at)] = 1;
        hit.push_back(at);
    };
    const auto row = [&](int y) {
        for (int x = 0; x < width_; ++x) add(x, y);
    };
    const auto column = [&](int x) {
        for (int y = 0; y < height_; ++y) add(x, y);
    };
    const int x = cell % width_, y = cell / width_;
    switch (special) {
        case PieceKind::HorizontalBomb:
        case PieceKind::VerticalBomb: {
            const bool horizontal = special == PieceKind::HorizontalBomb;
            // On a 9 x 9 board a horizontal bomb in cell 40 (x 4, y 4) hits row 4, cells 36 to 44.
            // A matching combo then adds row 3 and row 5, in that order. A non-matching one adds
            // column 4, where cell 40 is already taken, for 17 cells at most.
            const LineCombo combo = LineComboAt(cell, special);
            horizontal ? row(y) : column(x);
            if (combo == LineCombo::Matching) {
                horizontal ? row(y - 1) : column(x - 1);
                horizontal ? row(y + 1) : column(x + 1);
            } else if (combo == LineCombo::NonMatching) {
                horizontal ? column(x) : row(y);
            }
            break;
        }
        case PieceKind::Dynamite:
            for (int r = y - 1; r <= y + 1; ++r)
                for (int c = x - 1; c <= x + 1; ++c) add(c, r);
            if (Touches(cell, PieceKind::Dynamite)) {
                // The ring that makes it 5 x 5: the row above, the two sides from the top down, the row below.
                for (int c = x - 2; c <= x + 2; ++c) add(c, y - 2);
                for (int r = y - 1; r <= y + 1; ++r) {
                    add(x - 2, r);
                    add(x + 2, r);
                }
                for (int c = x - 2; c <= x + 2; ++c) add(c, y + 2);
            }
            break;
        default: {  // the colour bomb
            // IsSpecial was checked at the top and the other special kinds have their own cases,
            // so only a colour bomb gets here. A colour of Hole means that none was chosen.
            const bool combo = Touches(cell, PieceKind::ColorBomb);
            if (combo || colour != PieceKind::Hole)
                for (int at = 0; at < cells(); ++at)
                    if (IsColour(At(at)) && (combo || At(at) == colour)) add(at % width_, at / width_);
            add(x, y);
            // The scan above takes only Block1 to Block6, so the neighbouring colour bombs have to
            // be added separately.
            if (combo)
                for (int other : Neighbours(cell))
                    if (other >= 0 && At(other) == PieceKind::ColorBomb) add(other % width_, other / width_);
            break;
        }
    }
    return hit;
}

std::vector<int> Board::Blast(int cell, const std::function<PieceKind()>& drawColour) const {
    const PieceKind special = At(cell);
    PieceKind colour = PieceKind::Hole;
    // The colour is drawn only when it will be used. Drawing during a combo as well would use up a
    // value from the caller's source for nothing.
    if (special == PieceKind::ColorBomb && !Touches(cell, PieceKind::ColorBomb) && drawColour) colour = drawColour();
    return Pattern(cell, special, colour);
}

// hit and used are added to and never cleared here, so the caller decides whether they start
// empty. If A catches B, B's cells enter hit first and then those of A that are still missing.
void Board::Chain(int cell, bool chains, const Resolver& resolve, std::vector<int>& hit,
                  std::vector<int>& used) const {
    const std::vector<int> pattern = resolve(cell);
    // This records the block that starts the chain; caught ones are recorded before their
    // recursive call. Without used, two dynamites in each other's squares would set each other off
    // without end.
    if (std::find(used.begin(), used.end(), cell) == used.end()) used.push_back(cell);
    if (chains) {
        for (int caught : pattern) {
            if (!IsSpecial(At(caught)) || std::find(used.begin(), used.end(), caught) != used.end()) continue;
            used.push_back(caught);
            Chain(caught, chains, resolve, hit, used);
        }
    }
    for (int at : pattern)
        if (std::find(hit.begin(), hit.end(), at) == hit.end()) hit.push_back(at);
}

std::vector<Board::Hit> Board::Destroy(const std::vector<int>& hit) {
    std::vector<Hit> hits;
    for (int cell : hit) {
        if (cell < 0 || cell >= cells()) continue;
        // The piece and the ice are read before both are cleared. A cell listed twice would give a
        // second hit holding a hole; Chain avoids adding duplicates.
        hits.push_back({cell, At(cell), Iced(cell)});
        Set(cell, PieceKind::Hole);
        SetIce(cell, false);
    }
    return hits;
}

// ---- the settling ----

std::vector<Board::Move> Board::Fall() {
    std::vector<Move> moves;
    for (int x = 0; x < width_; ++x) {
        // Going bottom up lets a piece use the cell that the one below has just left. A column of
        // Block1, Block2, hole, hole from the top moves Block2 from row 1 to 3, then Block1 from
        // row 0 to 2. Ice belongs to the cell and does not move.
        for (int y = height_ - 1; y >= 0; --y) {
            const int from = Index(x, y);
            const PieceKind piece = At(from);
            if (piece == PieceKind::Hole || piece == PieceKind::Empty || IsStone(piece)) continue;
            // The lowest hole below, down to the next stone; gaps and other pieces are passed.
            int target = -1;
            for (int below = y + 1; below < height_; ++below) {
                const PieceKind under = At(x, below);
                if (under == PieceKind::Hole)
                    target = below;
                else if (IsStone(under))
                    break;
            }
            if (target < 0) continue;
            const int to = Index(x, target);
            Set(to, piece);
            Set(from, PieceKind::Hole);
            moves.push_back({from, to});
        }
    }
    return moves;
}

std::vector<Board::Drop> Board::Refill(const std::function<PieceKind()>& newPiece) {
    std::vector<Drop> drops;
    for (int x = 0; x < width_; ++x) {
        // The holes are counted first because the topmost new piece must start highest. Three
        // holes in rows 0 to 2 give rowsAbove 3, 2, 1, so each of those pieces falls three rows.
        int holes = 0;
        for (int y = 0; y < height_ && !IsStone(At(x, y)); ++y)
            if (At(x, y) == PieceKind::Hole) ++holes;
        for (int y = 0; y < height_ && holes > 0 && !IsStone(At(x, y)); ++y) {
            const int cell = Index(x, y);
            if (At(cell) != PieceKind::Hole) continue;
            const PieceKind piece = newPiece ? newPiece() : PieceKind::Hole;
            if (piece != PieceKind::Hole) {
                Set(cell, piece);
                drops.push_back({cell, holes});
            }
            // The count drops even when no piece was put in, so the drops below keep their
            // starting heights.
            --holes;
        }
    }
    return drops;
}

bool Board::RefillReaches(int cell) const {
    if (cell < 0 || cell >= cells()) return false;
    const PieceKind piece = At(cell);
    if (piece == PieceKind::Empty || IsStone(piece)) return false;
    // Steps up one row at a time: on a board 5 wide, cell 12 looks at 7 and 2. Gaps above do not
    // block, and the cell itself may already hold a piece.
    for (int above = cell - width_; above >= 0; above -= width_)
        if (IsStone(At(above))) return false;
    return true;
}

std::vector<int> Board::CollectItems() {
    std::vector<int> collected;
    for (int x = 0; x < width_; ++x) {
        for (int y = height_ - 1; y >= 0; --y) {
            const int cell = Index(x, y);
            const PieceKind piece = At(cell);
            if (piece == PieceKind::Hole || piece == PieceKind::Empty) continue;
            if (piece == PieceKind::Collectable) {
                Set(cell, PieceKind::Hole);
                collected.push_back(cell);
            }
            // Only the lowest piece of a column is looked at, so one call takes at most one item
            // per column. An item above another needs a further call.
            break;
        }
    }
    return collected;
}

}  // namespace Ostrevan::Game::Common
