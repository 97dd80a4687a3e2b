// SPDX-License-Identifier: MIT
// The font configuration read ahead on a thread of its own, while the main
// thread sets the program's locale.
#include "platform/font_preload.h"

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

class TestFontPreload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Its numbers are written with a point ("1.5"); a German locale has a
    // decimal comma. The toolkit sets the locale once while the
    // configuration is read; here it changes back and forth all the while,
    // and every rule must still be read, each number as written.
    void readsEveryNumberWhileTheLocaleChanges() {
        QVERIFY2(std::setlocale(LC_ALL, "de_DE.UTF-8"), "the German locale is missing");
        std::setlocale(LC_ALL, "C");
        constexpr int kRules = 3000;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile config(folder.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<?xml version=\"1.0\"?><fontconfig>");
        for (int rule = 0; rule < kRules; ++rule)
            config.write("<match><test name=\"family\"><string>probe-" + QByteArray::number(rule) +
                         "</string></test><edit name=\"pixelsize\" mode=\"assign\"><double>" +
                         QByteArray::number(rule) + ".5</double></edit></match>");
        config.write("</fontconfig>");
        config.close();
        qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
        qunsetenv("DESKTOP_STARTUP_ID");

        {
            tickwerk::FontPreload preload;
            for (int change = 0; change < 20000; ++change)
                std::setlocale(LC_ALL, change % 2 ? "C" : "de_DE.UTF-8");
            preload.finish();
        }
        std::setlocale(LC_ALL, "C");

        int misread = 0;
        for (int rule = 0; rule < kRules; ++rule) {
            const QByteArray family = "probe-" + QByteArray::number(rule);
            FcPattern* pattern = FcPatternCreate();
            FcPatternAddString(pattern, FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(family.constData()));
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            double size = 0;
            if (FcPatternGetDouble(pattern, FC_PIXEL_SIZE, 0, &size) != FcResultMatch ||
                size != rule + 0.5)
                ++misread;
            FcPatternDestroy(pattern);
        }
        QCOMPARE(misread, 0);
    }
};

QTEST_APPLESS_MAIN(TestFontPreload)
#include "tst_font_preload.moc"
