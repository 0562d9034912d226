#include "patternbody.h"

#include "alldata.h"
#include "mainview.h"

QByteArray patternBody(int seed)
{
    QByteArray body(AllData::BodySize, '\0');
    for (int i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>((i * 37 + seed) & 0xFF);
    body.replace(41, 13, QByteArray(13, '\0'));
    body.replace(86, 2, QByteArray(2, '\0'));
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
