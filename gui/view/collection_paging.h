#pragma once

// Moving through a collection: which puzzle Page Down and Page Up land on,
// passing over the ones that cannot be read, and building the collection's
// index off the UI thread.

#include "collection_index.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class BackgroundJob;

// The first puzzle from number on, going in direction (+1 or -1), that can
// be read; number 0 when every one up to the collection's end that way is
// broken. The broken ones passed are counted, the first few named.
struct PageLanding {
    static constexpr int kNamed = 5;
    int number = 0;
    int passed = 0;
    std::vector<int> named; // the first kNamed passed, in the order met
};
PageLanding firstReadable(const nonagrid::CollectionIndex& index, int number, int direction);

// Why each named puzzle of landing cannot be read, one line each in GNU
// form, then how many more there are.
QString brokenLines(const nonagrid::CollectionIndex& index, const nonagrid::CollectionIndex::Reopen& reopen,
                    const PageLanding& landing, const QString& name);

// Indexes input (size bytes long) on job, its progress the share of the
// bytes read; nothing when the job was cancelled or could not start. Then,
// on the same worker, alongside when given.
std::optional<nonagrid::CollectionIndex> indexInBackground(BackgroundJob& job, nonagrid::TextInput input,
                                                           std::uint64_t size,
                                                           const std::function<void()>& alongside = {});
