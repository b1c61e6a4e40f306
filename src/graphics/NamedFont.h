#pragma once

#include <QFont>
#include <QString>

namespace halvorn::graphics {

// The font the program's own texts name: the plot, the orbit view, the menu and the GL text
// textures ask for it by this name.
inline const QString kTextFontName = QStringLiteral("Helvetica");
inline const QString kBoldTextFontName = QStringLiteral("Helvetica-Bold");

// A font asked for by name ("Helvetica", "Helvetica-Bold", "Helvetica Bold"), at a size in
// pixels, with the family this machine really draws it in: the name is resolved once, so that
// every text, whatever it is drawn on, is measured and drawn with the same font. A bold suffix
// asks for the bold weight of the family. Safe on any thread once the application object exists.
QFont namedFont(const QString& name, qreal pixelSize);

// The family a name resolves to on this machine ("Nimbus Sans", "DejaVu Sans", ...).
QString resolvedFamily(const QString& name);

}  // namespace halvorn::graphics
