// The module corpus some tests read: real modules kept outside the project (cmake/Corpus.cmake finds it; the
// program's QV2_CORPUS_DIR). A test that finds none is skipped with SkipWithoutCorpus's text.
#pragma once

#include <string>

namespace qv2::test {

inline std::string NoCorpusText() {
    return std::string("no module corpus at ") + QV2_CORPUS_DIR +
           " (tests read ../shared/corpus beside the checkout; cmake -DQV2_CORPUS_DIR=<folder> names "
           "another)";
}

} // namespace qv2::test
