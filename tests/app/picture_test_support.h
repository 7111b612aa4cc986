#pragma once

// Shared by the picture tests: a table with the awkward cases, polychar run as a process with
// no display, and SVG files read back element by element.

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

#include "app_test_support.h"

// Characters 0-4 of the test table: empty, damaged, many polygons, a triangle, a shared record.
enum TPictureCase { EmptyCase = 0, DamagedCase, ManyCase, TriangleCase, SharedCase };

inline TCharacters PictureTable() {
    TCharacter damaged = MakeCharacter({{-60, -40}, {60, -40}, {0, 70}},
                                       {MakePolygon({0, 1, 2}, {0x10, 0x00, 0x00})});
    damaged.Polygons[0].Points[1] = 200;  // names vertex 100 of 3: edges 0 and 1 are not drawn
    std::vector<TPolygon> many;
    for (int i = 0; i < 12; ++i)
        many.push_back(MakePolygon({i % 4, (i + 1) % 4}, {static_cast<uint8_t>(i % 2 ? 0x10 : 0)}));
    const TCharacter triangle = MakeCharacter({{-90, 80}, {85, 80}, {-10, -100}},
                                              {MakePolygon({0, 1, 2}, {0x10, 0x00, 0x20})});
    TCharacters table =
        MakeTable({MakeCharacter({}, {}), damaged,
                   MakeCharacter({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, many),
                   triangle, triangle});
    table[SharedCase].Address = table[TriangleCase].Address;
    return table;
}

// Edges drawn of each case, counted by hand: a two-corner polygon has two edges.
inline int DrawnEdgeCount(int Case) {
    switch (Case) {
        case DamagedCase:
            return 1;
        case ManyCase:
            return 24;
        case TriangleCase:
        case SharedCase:
            return 3;
        default:
            return 0;
    }
}

struct TCliResult {
    int Status = -1;
    QString Err;
};

// Runs polychar with no display and a platform that needs one named in the environment: the
// picture commands must pick the offscreen platform themselves.
inline TCliResult RunPolychar(const QStringList& Args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(POLYCHAR_CLI), Args);
    if (!process.waitForFinished(60000))
        return {};
    TCliResult result;
    result.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

struct TSvgLine {
    QLineF Line;
    QString Stroke;
    double Width = 0;
    QString Cap;
    QString Group;  // id of the innermost group with one
};

struct TSvgText {
    QString Text;
    QString Group;
    QPointF At;
};

// An SVG file read back with QXmlStreamReader.
struct TSvgFile {
    QString ViewBox;
    QString Title;
    QList<TSvgLine> Lines;
    QList<TSvgText> Texts;
    QStringList GroupTransforms;  // transform of every group with an id "characterN", in order
    bool Valid = false;
};

inline TSvgFile ReadSvg(const QByteArray& Bytes) {
    TSvgFile svg;
    QXmlStreamReader xml(Bytes);
    QStringList groups;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("g"))
            groups.removeLast();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString group = [&] {
            for (auto it = groups.crbegin(); it != groups.crend(); ++it)
                if (!it->isEmpty())
                    return *it;
            return QString();
        }();
        if (xml.name() == QLatin1String("svg")) {
            svg.ViewBox = a.value(QLatin1String("viewBox")).toString();
        } else if (xml.name() == QLatin1String("title")) {
            svg.Title = xml.readElementText();
        } else if (xml.name() == QLatin1String("g")) {
            const QString id = a.value(QLatin1String("id")).toString();
            groups << id;
            if (id.startsWith(QLatin1String("character")))
                svg.GroupTransforms << a.value(QLatin1String("transform")).toString();
        } else if (xml.name() == QLatin1String("line")) {
            const auto number = [&a](const char* Name) {
                return a.value(QLatin1String(Name)).toDouble();
            };
            svg.Lines.push_back({QLineF(number("x1"), number("y1"), number("x2"), number("y2")),
                                 a.value(QLatin1String("stroke")).toString(),
                                 number("stroke-width"),
                                 a.value(QLatin1String("stroke-linecap")).toString(), group});
        } else if (xml.name() == QLatin1String("text")) {
            const QPointF at(a.value(QLatin1String("x")).toDouble(),
                             a.value(QLatin1String("y")).toDouble());
            svg.Texts.push_back({xml.readElementText(), group, at});
        }
    }
    svg.Valid = !xml.hasError();
    return svg;
}
