// Read first by every C++ file of an optimised GCC 12 build (cmake/Warnings.cmake). GCC 12's flow warnings
// fire inside its own library headers and Qt's once their code is inlined into ours (string concatenation as
// overlapping copies, stream buffers and scoped pointers as null: known false positives of that release).
// Warnings are placed by where they fire: the headers are read here with those warnings off, and included
// again later they are read no more, so our own code keeps every warning.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <streambuf>
#include <string>
#if __has_include(<QtCore/qscopedpointer.h>)
#include <QtCore/qscopedpointer.h>
#endif
#pragma GCC diagnostic pop
