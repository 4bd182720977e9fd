// SPDX-License-Identifier: MIT
// Writes the title artwork at pixel density 1 as a C++ source defining
// tessaron::prebuiltTitleArt().
#include <QImage>
#include <cstdio>

#include "forms/FrmTitle.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessaron-make-title-art OUTPUT.cpp\n");
        return 2;
    }
    const QImage art = tessaron::FrmTitle::renderArtwork(1.0).convertToFormat(QImage::Format_RGB32);
    const QString tmp = QString::fromLocal8Bit(argv[1]) + QStringLiteral(".tmp");
    std::FILE* out = std::fopen(tmp.toLocal8Bit().constData(), "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Drawn by tessaron-make-title-art when the program was built.\n"
                 "#include \"app/PrebuiltTitleArt.h\"\n\n"
                 "namespace tessaron {\n\nnamespace {\n\n"
                 "alignas(4) const unsigned char kPixels[] = {");
    for (int y = 0; y < art.height(); ++y) {
        const uchar* line = art.constScanLine(y);
        for (qsizetype x = 0; x < art.bytesPerLine(); ++x)
            std::fprintf(out, "%s%u,", x % 24 == 0 ? "\n" : "", static_cast<unsigned>(line[x]));
    }
    std::fprintf(out,
                 "\n};\n\n}  // namespace\n\n"
                 "QImage prebuiltTitleArt() {\n"
                 "    return QImage(kPixels, %d, %d, %lld, QImage::Format_RGB32);\n"
                 "}\n\n}  // namespace tessaron\n",
                 art.width(), art.height(), static_cast<long long>(art.bytesPerLine()));
    if (std::fclose(out) != 0 || std::rename(tmp.toLocal8Bit().constData(), argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
