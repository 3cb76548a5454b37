// The wing options the panel chain and the rib computation read: the smallest panel length and
// chord an edit may leave. One process-wide record, filled from the options file at start-up.
#pragma once

struct COpzioniWing {
  double PannelloMinimalLengthMM = 10.0;
  double PannelloMinimalChordMM = 10.0;
};

// The current options (defaults until someone sets them).
const COpzioniWing& GetOpzioniWing();
void SetOpzioniWing(const COpzioniWing& options);
