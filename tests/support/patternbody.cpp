#include "patternbody.h"

#include "alldata.h"
#include "mainview.h"

QByteArray patternBody(int seed)
{
    // Each byte between the least and the most its place can hold (a 16-bit
    // field's two bytes each below the highest value's), so the body is stored
    // and read back as it is.
    const QByteArray least = AllData::SettledBody(QByteArray(AllData::BodySize, '\0'));
    const QByteArray most = AllData::SettledBody(QByteArray(AllData::BodySize, '\xFF'));
    const QByteArray mostSigned = AllData::SettledBody(QByteArray(AllData::BodySize, '\x7F'));
    QByteArray body(AllData::BodySize, '\0');
    for (int i = 0; i < body.size(); ++i) {
        const int low = static_cast<unsigned char>(least.at(i));
        const int high = qMax(static_cast<unsigned char>(most.at(i)), static_cast<unsigned char>(mostSigned.at(i)));
        body[i] = static_cast<char>(low + ((i * 37 + seed) & 0xFF) % (high - low + 1));
    }
    return body;
}

QByteArray settledBody(MainView *view, const QByteArray &start, const QByteArray &body)
{
    const QByteArray current = AllData::SerializeFileData();
    for (const QByteArray &step : {start, body}) {
        AllData::ParseFileData(step);
        view->refreshPages();
    }
    const QByteArray settled = AllData::SerializeFileData();
    AllData::ParseFileData(current);
    view->refreshPages();
    return settled;
}
