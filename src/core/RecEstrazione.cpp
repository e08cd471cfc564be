/*
 * Converts the two archive record types between their fixed byte arrays and typed values. A draw
 * record is read at fixed offsets: weekday digits in bytes 0 and 1, the number within the year in
 * byte 2, eight date characters from byte 3 and the 55 numbers from byte 11. Dates pass through
 * compat::fromCompatta and compat::toCompatta. A year record holds four year characters, seven
 * characters of first record number and a carriage return.
 */
#include "core/RecEstrazione.h"

#include "compat/vbdate.h"

#include <algorithm>

RecEstrazione RecEstrazione::daBytes(QByteArrayView raw)
{
    RecEstrazione r;
    // Longer input is cut at 66 bytes; shorter input leaves the rest of the zero-initialised
    // array.
    std::copy_n(raw.data(), std::min<qsizetype>(raw.size(), kLunghezzaRecEstrazione),
                r.bytes.begin());
    return r;
}

QByteArray RecEstrazione::toBytes() const
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), kLunghezzaRecEstrazione);
}

RecEstrazione RecEstrazione::crea(QDate data, int progressivo)
{
    RecEstrazione r;
    const char g = static_cast<char>('0' + compat::vbWeekday(data));
    r.setGiornoSettimana(g);
    r.setGiornoEstrazione(g);
    r.setProgressivoAnno(progressivo);
    r.setData(data);
    return r;
}

QByteArray RecEstrazione::DataCompatta() const
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()) + 3, 8);
}

int RecEstrazione::giorno() const
{
    const char c = GiornoSettimana();
    // Example: byte '3' gives 3, while '0' or a blank gives 0.
    return c >= '1' && c <= '7' ? c - '0' : 0;
}

std::optional<QDate> RecEstrazione::data() const
{
    return compat::fromCompatta(DataCompatta());
}

int RecEstrazione::anno() const
{
    const auto d = data();
    return d ? d->year() : 0;
}

QString RecEstrazione::dataTesto() const
{
    const QByteArray d = DataCompatta();
    return QString::fromLatin1(d.mid(0, 2) + '/' + d.mid(2, 2) + '/' + d.mid(4, 4));
}

bool RecEstrazione::valido() const
{
    const auto cifra = [](char c) { return c >= '1' && c <= '7'; };
    if (!cifra(GiornoSettimana()) || !cifra(GiornoEstrazione()) || ProgressivoAnno() < 1 || !data())
        return false;
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= 5; ++p)
            if (byteNumero(w, p) > 90)
                return false;
    return true;
}

void RecEstrazione::setData(QDate d)
{
    const QByteArray c = compat::toCompatta(d);
    // At most 8 characters are written; a shorter result leaves the remaining date bytes as they
    // were.
    std::copy_n(c.constData(), std::min<qsizetype>(c.size(), 8), bytes.begin() + 3);
}

RecAnno RecAnno::daBytes(QByteArrayView raw)
{
    RecAnno r;
    std::copy_n(raw.data(), std::min<qsizetype>(raw.size(), kLunghezzaRecAnno), r.bytes.begin());
    return r;
}

RecAnno RecAnno::crea(int anno, qint32 primaEstrazione)
{
    RecAnno r;
    // Both justifications truncate. Year 987 becomes "0987" and 12345 becomes "1234"; first record
    // 1234 becomes "1234" plus three blanks, and a number longer than 7 digits is cut.
    const QByteArray a = QByteArray::number(anno).rightJustified(4, '0', true);
    const QByteArray p = QByteArray::number(primaEstrazione).leftJustified(7, ' ', true);
    std::copy_n(a.constData(), 4, r.bytes.begin());
    std::copy_n(p.constData(), 7, r.bytes.begin() + 4);
    r.bytes[11] = 13;
    return r;
}

QByteArray RecAnno::toBytes() const
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), kLunghezzaRecAnno);
}

QByteArray RecAnno::Anno() const
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), 4);
}

int RecAnno::anno() const
{
    bool ok = false;
    // Text that is not a number gives 0.
    const int a = Anno().toInt(&ok);
    return ok ? a : 0;
}

qint32 RecAnno::PrimaEstrazione() const
{
    // Read as the numeric value of the text: leading blanks skipped, digits
    // up to the first other character.
    const QByteArray t(reinterpret_cast<const char*>(bytes.data()) + 4, 7);
    qint64 v = 0;
    qsizetype i = 0;
    // Example: "  42x  " gives 42, and seven blanks give 0.
    while (i < t.size() && t[i] == ' ')
        ++i;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        v = v * 10 + (t[i] - '0');
    return static_cast<qint32>(v);
}
