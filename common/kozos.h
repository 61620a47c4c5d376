#pragma once

#include <QList>
#include <QString>

#include "common/fixedpoint.h"
#include "common/records.h"

namespace lorvanta {

// The state every window shares: hand-over values and one in-memory record per data or settings file.
// Members are used directly; everything starts at zero.
struct Kozos {
    qint16 KeresesMod = 0;      // hit list: 0 nothing, 1 towns, 2 streets by name, 3 streets by postcode
    qint32 KijeloltRekord = 0;  // selected payer; 32-bit so payers beyond 32,767 are reached
    qint16 FelvetMod = 0;       // payer dialog: 1 new, 2 modify
    qint16 FeladoY = 0;         // envelope positions of the chosen size, mm
    qint16 FeladoX = 0;
    qint16 CimzettY = 0;
    qint16 CimzettX = 0;
    Fixed KepSzeles;  // envelope picture size, cm
    Fixed KepMagas;
    qint16 Xpoz = 0;  // envelope picture position, mm
    qint16 Ypoz = 0;
    QString KepUtvonal;
    qint32 AzazOsszeg = 0;  // amount in words: input, lower and upper part
    QString AzazSzazas;
    QString AzazEzres;
    qint16 BeallitasFul = 0;  // settings-dialog tab 0..6
    FjBeallitas FjBeall;
    TelepulesRekord AktTelepules;
    BudapestRekord AktBudapest;
    KepBeallitas KepBeall;
    Kozl3sorRekord AktKozl3sor;
    NevekRekord AktNevek;
    CsvExportSor CsvSor;
    Beallitas Beall;
    RcsekkBeallitas RcsekkBeall;
    UlapBeallitas UlapBeall;
    SzovegRekord KozlemSzoveg;
    SzovegRekord JogcimSzoveg;
    SzovegRekord Jogcim2Szoveg;
    TertiBeallitas TertiBeall;
    IratBeallitas IratBeall;
    FvevenyBeallitas FvevenyBeall;
    BoritekBeallitas BoritekBeall;
    MappaRekord AktMappa;
    BetuTipusok CimkeBetuTipus;
    BetuMeretek CimkeBetuMeret;
    CimkeBeallitas CimkeBeall;
    IndexedArray<qint32, 1, 40> CimkeHelyek;  // payer record number per label cell, 0 empty
    QList<qint32> KijeloltRekordok;           // record numbers of the selected rows
};

// The one program-wide instance.
Kozos& kozos();

// Back to all zeros (tests start from a clean state).
void resetKozos();

}  // namespace lorvanta
