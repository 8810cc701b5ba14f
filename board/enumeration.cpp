#include "enumeration.h"

namespace nonagrid {

bool Enumeration::countUp(int count, const int* list, ValueBoard& board, int depth)
{
    const bool complete = depth > count - 1;
    if (complete)
        ++solCount;
    if (!visitor.visit(nCalls++, board, count, list, complete ? solCount : 0))
        return false;
    if (complete)
        return true;

    const int index = list[depth];
    const int row = index / kSize;
    const int column = index % kSize;
    board[row][column] = 0;
    for (int digit = 1; digit <= 9; ++digit) {
        if (isValid(board, row, column, digit)) {
            board[row][column] = digit;
            if (!countUp(count, list, board, depth + 1))
                return false;
        }
    }
    board[row][column] = 0;
    return true;
}

} // namespace nonagrid
