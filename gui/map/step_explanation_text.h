#pragma once

// The line under the search map: why the last step did what it did, in the
// program's language (Traditional Chinese source texts, English through the
// translation).

#include "ordered_search.h"
#include "search_engine.h"
#include "step_explanation.h"

#include <QString>

// Rows and columns counted from 1: "第 3 列第 7 行：填入 5；1 和 4 已在第 3 列，2 在同一宮，3 在第 7 行".
QString explanationText(const nonagrid::StepExplanation& step);

// The line for the step that brought search to where it stands; a search
// at step 0 has taken none.
QString lastStepText(const nonagrid::SearchEngine& search);

// The same for a search in any order: the step is taken again on a copy
// from the state before it, so the cell is wherever the order took it.
QString lastStepText(const nonagrid::OrderedSearch& search);
