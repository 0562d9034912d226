#ifndef SETIFCHANGED_H
#define SETIFCHANGED_H

// Stores value in member and tells whether it differed, so a setter repaints
// only when something changed.
template <typename T> bool setIfChanged(T &member, const T &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

#endif // SETIFCHANGED_H
