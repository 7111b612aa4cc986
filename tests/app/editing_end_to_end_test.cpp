// One editing session as a user does it: open a file with the tool button, drag a vertex and an
// edge, use every context-menu command once, undo, redo and save with the keys. The saved file
// must hold exactly the bytes of the same edits made through an editing session directly.

#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/character_view.h"
#include "app/tool_bar.h"
#include "app/vertex_marker.h"
#include "app_test_support.h"
#include "model/character_table.h"
#include "model/polygon_tables.h"
#include "model/session_view.h"
#include "model/view_interaction.h"
#include "pointer_test_support.h"
#include "quiet_view.h"

namespace {
// Polygon 0 (black) v0 v1 v2, polygon 1 (red) v3 v4 v5, all edges thin; polygon 2 (green)
// v0 v7 v8 v9 with byte 0x21; v6 belongs to no polygon. View pixels: v0 (48, 48), v1 (108, 48),
// v2 (78, 108), v3 (168, 48), v4 (228, 48), v5 (198, 108), v6 (68, 188), v7 (48, 128),
// v8 (8, 188), v9 (8, 48).
TCharacter Figure() {
    return MakeCharacter({{-80, -80},
                          {-20, -80},
                          {-50, -20},
                          {40, -80},
                          {100, -80},
                          {70, -20},
                          {-60, 60},
                          {-80, 0},
                          {-120, 60},
                          {-120, -80}},
                         {MakePolygon({0, 1, 2}), MakePolygon({3, 4, 5}),
                          MakePolygon({0, 7, 8, 9}, {0x21, 0x21, 0x21, 0x21})});
}

QPoint Find(const QImage& Layer, QPoint Nominal, QRgb Colour) {
    for (const QPoint d : {QPoint(0, 0), QPoint(0, -1), QPoint(0, 1), QPoint(-1, 0), QPoint(1, 0)})
        if (Layer.valid(Nominal + d) && Layer.pixel(Nominal + d) == Colour)
            return Nominal + d;
    return {-1, -1};
}
}  // namespace

class TEditingEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void editUndoRedoSave() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("edit.smc"));
        const bool copierHeader = true;
        const std::vector<uint8_t> original =
            ImageWith(MakeTable({Figure()}, copierHeader), copierHeader);
        QVERIFY(WriteBytes(path, original));

        // The reference: the same edits, told to a session directly.
        TQuietView quiet;
        TCharacterDocument expectedDocument(quiet);
        TViewInteraction expected(expectedDocument);
        QVERIFY(expected.Document().OpenImage(original, "reference"));

        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        TPointer pointer(&form);
        window.Dialogs->OpenAnswers.push_back(path);
        pointer.Press(tlb1(form)->tbOpenFile, QPoint(8, 8));
        pointer.Release();
        QCOMPARE(window.Dialogs->OpenDialogs, 1);
        QCOMPARE(QString::fromStdString(form.Core().RomFileName()), path);
        QVERIFY(form.Core().HasCopierHeader());
        QCOMPARE(form.Markers().size(), size_t(10));

        // Drag v5 by its marker: pressed at (3, 3), moved to (8, 5) of the marker.
        pointer.Press(form.Markers()[5], QPoint(3, 3));
        pointer.Move(form.Markers()[5], QPoint(8, 5));
        pointer.Release();
        QVERIFY(expected.Document().MoveVertex(5, 8, 5));
        QCOMPARE(form.Core().Current().Points[5], (TShortPoint{78, -15}));

        // Drag edge 0 of polygon 0 by 4 right and 6 up.
        const QPoint edge = Find(img1(form)->Layer(), QPoint(78, 48), PolygonColors[0]);
        QVERIFY(edge.x() >= 0);
        pointer.Press(img1(form), edge);
        pointer.Move(img1(form), edge + QPoint(1, -2));
        pointer.Move(img1(form), edge + QPoint(4, -6));
        pointer.Release();
        QVERIFY(expected.Document().MoveEdge(0, 0, 4, -6));
        QCOMPARE(form.Core().Current().Points[0], (TShortPoint{-76, -86}));
        QCOMPARE(form.Core().Current().Points[1], (TShortPoint{-16, -86}));

        // The edge menu of edge 0 of polygon 1, thin: 3D volume on, then colour 3.
        const QPoint red = Find(img1(form)->Layer(), QPoint(198, 48), PolygonColors[1]);
        QVERIFY(red.x() >= 0);
        TMenuAnswer answer(QStringLiteral("3D Volume Yes"));
        PressForMenu(form, answer, img1(form), red);
        QVERIFY(!answer.Items[0].Checked);
        QVERIFY(expected.Document().SetVolumeFlag(1, 0, 1));
        answer.Choose(QStringLiteral("Volume Color 3"));
        PressForMenu(form, answer, img1(form), red);
        QVERIFY(answer.Items[0].Checked && answer.Items[1].Checked);
        QVERIFY(expected.Document().SetVolumeColor(1, 0, 3));
        QCOMPARE(form.Core().Current().Polygons[1].Parameters[0], uint8_t(0x13));

        // A point on that edge where the menu was opened.
        answer.Choose(QStringLiteral("Add New Point"));
        PressForMenu(form, answer, img1(form), red);
        expected.Editor.SelectedPolygon = 1;
        expected.Editor.SelectedEdge = 0;
        expected.Editor.LastMouseX = red.x();
        expected.Editor.LastMouseY = red.y();
        QVERIFY(expected.AddPointAtPress());

        // A polygon in empty space.
        answer.Choose(QStringLiteral("Add New Polygon"));
        PressForMenu(form, answer, img1(form), QPoint(150, 200));
        expected.Editor.LastMouseX = 150;
        expected.Editor.LastMouseY = 200;
        QVERIFY(expected.AddPolygonAtPress());
        QCOMPARE(form.Markers().size(), size_t(14));

        // v0 leaves polygon 2; the unused v6 goes.
        answer.Choose(QStringLiteral("Deattach Green Polygon"));
        PressForMenu(form, answer, form.Markers()[0], QPoint(2, 2));
        QCOMPARE(answer.Texts(), (QStringList{QStringLiteral("Deattach Black Polygon"),
                                              QStringLiteral("Deattach Green Polygon")}));
        expected.Editor.SelectedVertex = 0;
        QVERIFY(expected.DetachSelectedVertex(2));
        answer.Choose(QStringLiteral("Delete Point"));
        PressForMenu(form, answer, form.Markers()[6], QPoint(2, 2));
        QCOMPARE(answer.Texts(), QStringList{QStringLiteral("Delete Point")});
        expected.Editor.SelectedVertex = 6;
        QVERIFY(expected.DeleteSelectedVertex());
        QCOMPARE(answer.Shown, 6);
        QCOMPARE(form.Core().Current().Points.size(), size_t(13));
        QCOMPARE(form.Core().Rom().UndoIndex(), 8);
        QVERIFY(form.Core().Rom().Bytes() == expected.Document().Rom().Bytes());

        // Undo twice and redo once, with the keys: the point is back, v0 stays detached.
        pointer.Key(Qt::Key_U, Qt::ControlModifier);
        pointer.Key(Qt::Key_U, Qt::ControlModifier);
        pointer.Key(Qt::Key_R, Qt::ControlModifier);
        expected.Document().Undo();
        expected.Document().Undo();
        expected.Document().Redo();
        QCOMPARE(form.Core().Current().Points.size(), size_t(14));
        QCOMPARE(form.Markers().size(), size_t(14));
        QVERIFY(tlb1(form)->tbUndo->isEnabled());
        QVERIFY(tlb1(form)->tbRedo->isEnabled());

        pointer.Key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(window.Dialogs->Errors.isEmpty());
        QVERIFY(window.Dialogs->Messages.isEmpty());
        QVERIFY(quiet.Messages.empty());
        QVERIFY(!form.Core().IsModified());
        const std::vector<uint8_t> saved = ReadBytes(path);
        QCOMPARE(saved.size(), original.size());
        QVERIFY(saved == expected.Document().Rom().Bytes());
        QVERIFY(saved != original);

        // And by hand: the saved character 0 as the edits left it.
        TCharacters table{};
        ReadCharacters(saved.data(), static_cast<int64_t>(saved.size()), copierHeader, table);
        const TCharacter& c = table[0];
        QCOMPARE(c.Points.size(), size_t(14));
        QCOMPARE(c.Points[0], (TShortPoint{-76, -86}));
        QCOMPARE(c.Points[1], (TShortPoint{-16, -86}));
        QCOMPARE(c.Points[5], (TShortPoint{78, -15}));
        QCOMPARE(c.Points[6], (TShortPoint{-60, 60}));
        const TShortPoint onEdge{static_cast<int8_t>(red.x() - 128),
                                 static_cast<int8_t>(red.y() - 128)};
        QCOMPARE(c.Points[10], onEdge);
        for (size_t v = 11; v < 14; ++v)
            QCOMPARE(c.Points[v], (TShortPoint{22, 72}));
        QCOMPARE(c.Polygons.size(), size_t(4));
        QCOMPARE(c.Polygons[0].Points, (std::vector<uint8_t>{0, 2, 4}));
        QCOMPARE(c.Polygons[1].Points, (std::vector<uint8_t>{6, 20, 8, 10}));
        QCOMPARE(c.Polygons[1].Parameters, (std::vector<uint8_t>{0x13, 0x13, 0x00, 0x00}));
        QCOMPARE(c.Polygons[2].Points, (std::vector<uint8_t>{14, 16, 18}));
        QCOMPARE(c.Polygons[3].Points, (std::vector<uint8_t>{22, 24, 26}));
        // Nothing outside the character region changed.
        const auto from = static_cast<size_t>(PointerTableOffset(copierHeader));
        const size_t to = from + RomLayout::CharacterRegionSize;
        QVERIFY(std::equal(saved.begin(), saved.begin() + std::ptrdiff_t(from), original.begin()));
        QVERIFY(std::equal(saved.begin() + std::ptrdiff_t(to), saved.end(),
                           original.begin() + std::ptrdiff_t(to)));
    }
};

QTEST_MAIN(TEditingEndToEndTest)
#include "editing_end_to_end_test.moc"
