// The level scene and the board value agree: a tap on the scene's board (a pop or a blast) and
// the settling after it leave the pieces where the board value's own functions put them, and the
// scene's view of its board follows whatever is put into its piece lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/BoardWorld.h"
#include "support/BoardRows.h"

namespace {

using namespace BoardTest;
using TestSupport::BoardOf;
using TestSupport::RowsOf;
using Rows = std::vector<std::string>;

struct TapCase {
    const char* name;
    Rows rows;
    int x, y;
};

// What the board value says a tap on the cell does: the pop of its group or the chain of its
// special block (a colour bomb takes colour 6, the only colour of these levels), then the fall
// and a refill of colour 6.
Board Tapped(Board board, int cell, Board* settled) {
    if (IsSpecial(board.At(cell))) {
        std::vector<int> hit, used;
        const auto resolve = [&board](int at) { return board.Blast(at, [] { return PieceKind::Block6; }); };
        board.Chain(cell, true, resolve, hit, used);
        board.Destroy(hit);
    } else {
        board.PopGroup(cell);
    }
    *settled = board;
    settled->Fall();
    settled->Refill([] { return PieceKind::Block6; });
    return board;
}

TEST(SceneBoardTest, TapsAndTheSettlingMatchTheBoardValue) {
    const TapCase cases[] = {
        {"a pair with ice and a ball beside", {"1 1* 2", "B 3 2", "3 S 4"}, 0, 0},
        {"stones beside a group above a stone", {"2 1 1 3", "S 1 S 4", "3 2 4 B"}, 2, 0},
        {"a group over gaps", {"3 1 2", "E 1 E", "E 4 E"}, 1, 0},
        {"a horizontal bomb beside a vertical one", {"1 2 3", "4 H V", "2 3 4", "1 E 2"}, 1, 1},
        {"two dynamites", {"1 2 3 4", "2 D D 1", "3 4* 1 2", "4 1 2 3"}, 1, 1},
        {"a colour bomb", {"6 2 6", "3 X 6*", "6 C 1"}, 1, 1},
    };
    for (const TapCase& c : cases) {
        BoardWorld w;
        w.Play(RefillWithSix(c.rows));
        const Board before = BoardOf(c.rows);
        Board settled;
        const Board popped = Tapped(before, before.Index(c.x, c.y), &settled);
        w.TapCell(c.x, c.y);
        EXPECT_EQ(w.Rows(), RowsOf(popped)) << c.name << ": the tap";
        EXPECT_EQ(RowsOf(w.scene->board()), w.Rows()) << c.name << ": the scene's board value";
        w.h.RunFor(0.2);  // the fall, 0.1 s after the tap
        EXPECT_EQ(w.Rows(), RowsOf(settled)) << c.name << ": the fall and the refill";
        EXPECT_EQ(RowsOf(w.scene->board()), w.Rows()) << c.name << ": the scene's board value after the fall";
    }
}

TEST(SceneBoardTest, TheBoardValueFollowsWhatIsPutIntoThePieceListsFromElsewhere) {
    BoardWorld w;
    w.Play(RefillWithSix({"1 2*", "3 4"}));
    GameScene& s = *w.scene;
    EXPECT_EQ(RowsOf(s.board()), (Rows{"1 2*", "3 4"}));
    w.Hole(0, 1);
    s.tileEntities[w.Cell(1, 1)] = w.PoolOf("X")->GetObject();
    Engine::Object* ice = s.blockers[w.Cell(1, 0)];
    ice->GetComponent<Ostrevan::Core::PooledObject>()->pool->ReturnObject(ice);
    s.blockers[w.Cell(1, 0)] = nullptr;
    EXPECT_EQ(RowsOf(s.board()), (Rows{"1 2", ". X"}));
}

}  // namespace
