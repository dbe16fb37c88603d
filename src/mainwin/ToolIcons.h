// The pictures of the main window's toolbar keys, drawn rather than loaded: small enough that every toolbar
// shows all of its keys at the window's designed size.
#pragma once

#include <QIcon>
#include <QString>

namespace mainwin {

// Edge of a key's picture in pixels.
inline constexpr int ToolIconSize = 20;

// The picture of the key (the same key on two toolbars has the same picture); an empty icon for a key
// without one.
QIcon ToolIcon(const QString& Key);

} // namespace mainwin
