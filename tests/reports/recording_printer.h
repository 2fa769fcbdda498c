#pragma once
// A printer that remembers what it was asked to print, in twips, with a font of 100 twips to the character and
// lines of 240 twips on a letter page.

#include "platform/printer.h"

#include <vector>

namespace klunk::test {

class RecordingPrinter : public PrintService {
public:
    struct Text {
        int page = 0;
        int x = 0;
        int y = 0;
        QString text;
    };
    static constexpr int kCharacterWidth = 100;

    bool begin(const QString& documentName, const QString& fallbackFolder) override
    {
        ++begins;
        document = documentName;
        folder = fallbackFolder;
        page = 1;
        return !refuseToBegin;
    }
    int pageHeight() const override { return 15840; }
    int textWidth(const QString& text) const override { return int(text.size()) * kCharacterWidth; }
    int lineHeight() const override { return 240; }
    int drawText(int x, int y, const QString& text) override
    {
        texts.push_back({page, x, y, text});
        return textWidth(text);
    }
    void newPage() override { ++page; }
    void printImage(const QImage& image) override { images.push_back(image); }
    bool end() override
    {
        ++ends;
        return true;
    }

    // The first text drawn that equals `text`, or nullptr.
    const Text* find(const QString& text) const
    {
        for (const Text& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }

    bool refuseToBegin = false;
    int begins = 0;
    int ends = 0;
    int page = 0;
    QString document;
    QString folder;
    std::vector<Text> texts;
    std::vector<QImage> images;
};

}  // namespace klunk::test
