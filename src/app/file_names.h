#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <string>

// A path as the user reads it in a message.
inline QString Shown(const QString& Path) {
    return QDir::toNativeSeparators(Path);
}

// A path as the core's file functions take it.
inline std::string LocalPath(const QString& Path) {
    return QFile::encodeName(Path).toStdString();
}
