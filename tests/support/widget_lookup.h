// Finds a real widget by object name. A name that is missing fails the test
// with that name (an exception gtest reports) rather than crashing on null.
#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace orvex::test {

template <typename T>
T* named_child(const QObject& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    if (!found) {
        throw std::runtime_error("no widget " + name.toStdString() + " in " + parent.objectName().toStdString());
    }
    return found;
}

}  // namespace orvex::test
