#pragma once
// An owner of static lifetime (a variable of static storage duration, never a member of something made at
// run time) for a window the program makes, at start-up or on first use.
#include <QCoreApplication>

#include <memory>

namespace qv2 {

// The program's release steps destroy its windows while the application object exists, so at a normal end
// these owners are empty when static objects are destroyed. A library may end the process while the program
// runs: Qt calls exit() once the X11 connection is lost. The application object then still exists, the
// display is gone, and deleting a window crashes inside Qt; the window is left to the process's end instead.
// Tests, whose application object is gone before static objects are, keep the owner's deletion.
template <class T>
class StaticOwned : public std::unique_ptr<T> {
public:
    using std::unique_ptr<T>::unique_ptr;
    using std::unique_ptr<T>::operator=;
    StaticOwned() = default;
    StaticOwned(const StaticOwned&) = delete;
    StaticOwned& operator=(const StaticOwned&) = delete;
    ~StaticOwned() {
        if (QCoreApplication::instance() != nullptr) (void)this->release();
    }
};

} // namespace qv2
