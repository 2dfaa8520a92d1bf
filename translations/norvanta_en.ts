<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>access</name>
    <message>
        <source>SIGSEGV, accesso a memoria non valida</source>
        <translation>SIGSEGV, invalid memory access</translation>
    </message>
    <message>
        <source>SIGBUS, accesso a memoria non valida</source>
        <translation>SIGBUS, invalid memory access</translation>
    </message>
    <message>
        <source>SIGABRT, interruzione</source>
        <translation>SIGABRT, abort</translation>
    </message>
    <message>
        <source>SIGFPE, errore aritmetico</source>
        <translation>SIGFPE, arithmetic error</translation>
    </message>
    <message>
        <source>SIGILL, istruzione non valida</source>
        <translation>SIGILL, illegal instruction</translation>
    </message>
    <message>
        <source>SIGXCPU, tempo di calcolo esaurito</source>
        <translation>SIGXCPU, processor time used up</translation>
    </message>
    <message>
        <source>SIGSYS, chiamata di sistema vietata</source>
        <translation>SIGSYS, forbidden system call</translation>
    </message>
    <message>
        <source>segnale %1</source>
        <translation>signal %1</translation>
    </message>
    <message>
        <source>%1 secondi</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>%1 millisecondi</source>
        <translation>%1 milliseconds</translation>
    </message>
    <message>
        <source>il programma che legge i file Access (%1) non c&apos;è: il programma è installato male; installalo di nuovo</source>
        <translation>the program that reads Access files (%1) is missing: the program is badly installed; install it again</translation>
    </message>
    <message>
        <source>il programma che legge i file Access (%1) non si può eseguire</source>
        <translation>the program that reads Access files (%1) cannot be run</translation>
    </message>
    <message>
        <source>il programma che legge i file Access (%1) non si avvia (errore %2)</source>
        <translation>the program that reads Access files (%1) does not start (error %2)</translation>
    </message>
    <message>
        <source>il programma che legge i file Access non si trova: non si sa in che cartella è installato il programma (manca /proc?), e non è in %1</source>
        <translation>the program that reads Access files cannot be found: the folder the program is installed in is unknown (is /proc missing?), and it is not in %1</translation>
    </message>
    <message>
        <source>il file non si può leggere (%1)</source>
        <translation>the file cannot be read (%1)</translation>
    </message>
    <message>
        <source>il programma che legge i file Access non si può avviare: il sistema non gli dà le risorse che chiede (errore %1); chiudi altri programmi e riprova</source>
        <translation>the program that reads Access files cannot be started: the system does not give it the resources it asks for (error %1); close other programs and try again</translation>
    </message>
    <message>
        <source>il programma che legge i file Access non ha finito entro %1 ed è stato fermato: il file è forse danneggiato</source>
        <translation>the program that reads Access files did not finish within %1 and was stopped: the file may be damaged</translation>
    </message>
    <message>
        <source>il programma che legge i file Access ha risposto con più di %1 MB ed è stato fermato</source>
        <translation>the program that reads Access files answered with more than %1 MB and was stopped</translation>
    </message>
    <message>
        <source>il programma che legge i file Access si è interrotto (%1): il file è forse danneggiato</source>
        <translation>the program that reads Access files broke off (%1): the file may be damaged</translation>
    </message>
    <message>
        <source>il programma che legge i file Access è terminato con il codice %1 senza rispondere</source>
        <translation>the program that reads Access files ended with code %1 without answering</translation>
    </message>
    <message>
        <source>il programma che legge i file Access ha dato una risposta non valida: la risposta %1</source>
        <translation>the program that reads Access files gave an invalid reply: the reply %1</translation>
    </message>
    <message>
        <source>contiene un&apos;espressione che il programma non sa leggere («%1»)</source>
        <translation>contains an expression the program cannot read («%1»)</translation>
    </message>
    <message>
        <source>contiene una sottoquery (SELECT dentro un&apos;espressione), che il programma non esegue</source>
        <translation>contains a subquery (SELECT inside an expression), which the program does not run</translation>
    </message>
    <message>
        <source>usa un nome non valido (%1)</source>
        <translation>uses an invalid name (%1)</translation>
    </message>
    <message>
        <source>contiene un&apos;espressione annidata troppo a fondo</source>
        <translation>contains an expression nested too deep</translation>
    </message>
    <message>
        <source>usa l&apos;operatore Imp, che il programma non conosce</source>
        <translation>uses the operator Imp, which the program does not know</translation>
    </message>
    <message>
        <source>usa l&apos;operatore Eqv, che il programma non conosce</source>
        <translation>uses the operator Eqv, which the program does not know</translation>
    </message>
    <message>
        <source>chiede un parametro (?), e il programma non chiede valori a nessuno</source>
        <translation>asks for a parameter (?), and the program asks nobody for values</translation>
    </message>
    <message>
        <source>chiede un valore a una maschera o a un report (%1), e il programma non chiede valori a nessuno</source>
        <translation>asks a form or a report for a value (%1), and the program asks nobody for values</translation>
    </message>
    <message>
        <source>usa la funzione %1 con 1 argomento, che il programma non conosce</source>
        <translation>uses the function %1 with 1 argument, which the program does not know</translation>
    </message>
    <message>
        <source>usa la funzione %1 con %2 argomenti, che il programma non conosce</source>
        <translation>uses the function %1 with %2 arguments, which the program does not know</translation>
    </message>
    <message>
        <source>usa la funzione %1, che il programma non conosce</source>
        <translation>uses the function %1, which the program does not know</translation>
    </message>
    <message>
        <source>ha un join di un tipo sconosciuto (%1)</source>
        <translation>has a join of an unknown kind (%1)</translation>
    </message>
    <message>
        <source>un join tra &quot;%1&quot; e &quot;%2&quot;</source>
        <translation>a join between &quot;%1&quot; and &quot;%2&quot;</translation>
    </message>
    <message>
        <source>ha un join su &quot;%1&quot;, che non è tra le sue tabelle</source>
        <translation>has a join on &quot;%1&quot;, which is not among its tables</translation>
    </message>
    <message>
        <source>unisce &quot;%1&quot; e &quot;%2&quot; con due join di tipo diverso</source>
        <translation>joins &quot;%1&quot; and &quot;%2&quot; with two joins of different kinds</translation>
    </message>
    <message>
        <source>ha in MSysQueries una parte che il programma non conosce (attributo %1)</source>
        <translation>has in MSysQueries a part the program does not know (attribute %1)</translation>
    </message>
    <message>
        <source>legge un altro database (%1), che il programma non apre</source>
        <translation>reads another database (%1), which the program does not open</translation>
    </message>
    <message>
        <source>la query &quot;%1&quot; ha in MSysQueries una tabella senza nome</source>
        <translation>the query &quot;%1&quot; has in MSysQueries a table without a name</translation>
    </message>
    <message>
        <source>una colonna</source>
        <translation>a column</translation>
    </message>
    <message>
        <source>un WHERE</source>
        <translation>a WHERE</translation>
    </message>
    <message>
        <source>un GROUP BY</source>
        <translation>a GROUP BY</translation>
    </message>
    <message>
        <source>un HAVING</source>
        <translation>a HAVING</translation>
    </message>
    <message>
        <source>un ORDER BY</source>
        <translation>an ORDER BY</translation>
    </message>
    <message>
        <source>non ha colonne</source>
        <translation>has no columns</translation>
    </message>
    <message>
        <source>non legge nessuna tabella</source>
        <translation>reads no table</translation>
    </message>
    <message>
        <source>usa un nome di colonna non valido (%1)</source>
        <translation>uses an invalid column name (%1)</translation>
    </message>
    <message>
        <source>usa un nome di tabella non valido (%1)</source>
        <translation>uses an invalid table name (%1)</translation>
    </message>
    <message>
        <source>usa due volte il nome &quot;%1&quot; per le sue tabelle</source>
        <translation>uses the name &quot;%1&quot; twice for its tables</translation>
    </message>
    <message>
        <source>chiede dei parametri (%1), e il programma non chiede valori a nessuno</source>
        <translation>asks for parameters (%1), and the program asks nobody for values</translation>
    </message>
    <message>
        <source>usa TOP ... PERCENT, che il programma non esegue</source>
        <translation>uses TOP ... PERCENT, which the program does not run</translation>
    </message>
    <message>
        <source>legge &quot;%1&quot; da un altro database (%2), che il programma non apre</source>
        <translation>reads &quot;%1&quot; from another database (%2), which the program does not open</translation>
    </message>
    <message>
        <source>la query &quot;%1&quot; ha in MSysQueries %2 senza espressione</source>
        <translation>the query &quot;%1&quot; has in MSysQueries %2 without an expression</translation>
    </message>
    <message>
        <source>ha un TOP non valido (%1)</source>
        <translation>has an invalid TOP (%1)</translation>
    </message>
    <message>
        <source>è una query a campi incrociati (TRANSFORM ... PIVOT), che il programma non esegue</source>
        <translation>is a crosstab query (TRANSFORM ... PIVOT), which the program does not run</translation>
    </message>
    <message>
        <source>ha un&apos;istruzione SQL che il programma non sa leggere, da «%1»</source>
        <translation>has an SQL statement the program cannot read, from «%1»</translation>
    </message>
    <message>
        <source>ha un SELECT senza FROM («%1»)</source>
        <translation>has a SELECT without FROM («%1»)</translation>
    </message>
    <message>
        <source>legge da una sottoquery (SELECT dentro FROM), che il programma non esegue</source>
        <translation>reads from a subquery (SELECT inside FROM), which the program does not run</translation>
    </message>
    <message>
        <source>annida le sue tabelle tra parentesi troppo a fondo</source>
        <translation>nests its tables in parentheses too deep</translation>
    </message>
    <message>
        <source>di creazione tabella (SELECT ... INTO)</source>
        <translation>a make-table query (SELECT ... INTO)</translation>
    </message>
    <message>
        <source>di accodamento (INSERT INTO)</source>
        <translation>an append query (INSERT INTO)</translation>
    </message>
    <message>
        <source>di aggiornamento (UPDATE)</source>
        <translation>an update query (UPDATE)</translation>
    </message>
    <message>
        <source>di eliminazione (DELETE)</source>
        <translation>a delete query (DELETE)</translation>
    </message>
    <message>
        <source>a campi incrociati (TRANSFORM ... PIVOT)</source>
        <translation>crosstab (TRANSFORM ... PIVOT)</translation>
    </message>
    <message>
        <source>di definizione dei dati (CREATE, ALTER, DROP)</source>
        <translation>a data-definition query (CREATE, ALTER, DROP)</translation>
    </message>
    <message>
        <source>pass-through (SQL mandato a un server ODBC)</source>
        <translation>a pass-through query (SQL sent to an ODBC server)</translation>
    </message>
    <message>
        <source>di selezione</source>
        <translation>a select query</translation>
    </message>
    <message>
        <source>di unione (UNION)</source>
        <translation>a union query (UNION)</translation>
    </message>
    <message>
        <source>di un tipo sconosciuto (%1)</source>
        <translation>a query of an unknown kind (%1)</translation>
    </message>
    <message>
        <source>una parte dell&apos;unione</source>
        <translation>a part of the union</translation>
    </message>
    <message>
        <source>è una query di unione senza parti</source>
        <translation>is a union query without parts</translation>
    </message>
    <message>
        <source>ha un ORDER BY in mezzo all&apos;unione, che Access non accetta</source>
        <translation>has an ORDER BY in the middle of the union, which Access does not accept</translation>
    </message>
    <message>
        <source>è una query di un tipo sconosciuto (%1 in MSysObjects), che il programma non esegue</source>
        <translation>is a query of an unknown kind (%1 in MSysObjects), which the program does not run</translation>
    </message>
    <message>
        <source>non ha né nel catalogo né in MSysQueries un tipo che il programma sappia leggere</source>
        <translation>has, neither in the catalogue nor in MSysQueries, a kind the program can read</translation>
    </message>
    <message>
        <source>è una query %1, che il programma non esegue: esegue solo query di selezione e di unione</source>
        <translation>is %1, which the program does not run: it runs only select and union queries</translation>
    </message>
    <message>
        <source>il suo catalogo (MSysObjects) non si legge</source>
        <translation>its catalogue (MSysObjects) cannot be read</translation>
    </message>
    <message>
        <source>una riga della tabella &quot;%1&quot; non si legge</source>
        <translation>a row of the table &quot;%1&quot; cannot be read</translation>
    </message>
    <message>
        <source>non è un database Access (né Jet né ACE)</source>
        <translation>is not an Access database (neither Jet nor ACE)</translation>
    </message>
    <message>
        <source>è lungo %1 byte, che non sono un numero intero di pagine da %2 byte, forse è stato troncato</source>
        <translation>it is %1 bytes long, which is not a whole number of pages of %2 bytes: it may have been cut short</translation>
    </message>
    <message>
        <source>la sua intestazione non si legge</source>
        <translation>its header cannot be read</translation>
    </message>
    <message>
        <source>la tabella &quot;%1&quot; non si legge</source>
        <translation>the table &quot;%1&quot; cannot be read</translation>
    </message>
    <message>
        <source>una pagina della tabella &quot;%1&quot; dice di avere più righe di quante ne tenga</source>
        <translation>a page of the table &quot;%1&quot; says it has more rows than it holds</translation>
    </message>
    <message>
        <source>un testo della tabella &quot;%1&quot; non si legge per intero</source>
        <translation>a text of the table &quot;%1&quot; cannot be read whole</translation>
    </message>
    <message>
        <source>la tabella &quot;%1&quot; non si legge per intero (%2 righe su %3)</source>
        <translation>the table &quot;%1&quot; cannot be read whole (%2 rows of %3)</translation>
    </message>
    <message>
        <source>non è un file ordinario</source>
        <translation>is not an ordinary file</translation>
    </message>
    <message>
        <source>il file è vuoto</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>il file è più grande dei %1 MB che un file Access può essere</source>
        <translation>the file is larger than the %1 MB an Access file can be</translation>
    </message>
    <message>
        <source>il file non si può leggere (errore %1)</source>
        <translation>the file cannot be read (error %1)</translation>
    </message>
    <message>
        <source>dà al luogo %1 %2</source>
        <translation>gives place %1 %2</translation>
    </message>
    <message>
        <source>ha meno di 5 colonne</source>
        <translation>has fewer than 5 columns</translation>
    </message>
    <message>
        <source>la lettura del file chiede più memoria di quanta il programma ne conceda a un file della sua dimensione: il file è forse danneggiato</source>
        <translation>reading the file asks for more memory than the program allows a file of its size: the file may be damaged</translation>
    </message>
    <message>
        <source>si appoggia su più di %1 query salvate, una sull&apos;altra</source>
        <translation>rests on more than %1 saved queries, one on the other</translation>
    </message>
    <message>
        <source>legge &quot;%1&quot;, che nel file non è né una tabella né una query</source>
        <translation>reads &quot;%1&quot;, which in the file is neither a table nor a query</translation>
    </message>
    <message>
        <source>legge la tabella &quot;%1&quot;, collegata a un altro database (%2), che il programma non apre</source>
        <translation>reads the table &quot;%1&quot;, linked to another database (%2), which the program does not open</translation>
    </message>
    <message>
        <source>usa sé stessa</source>
        <translation>uses itself</translation>
    </message>
    <message>
        <source>usa sé stessa, attraverso &quot;%1&quot;</source>
        <translation>uses itself, through &quot;%1&quot;</translation>
    </message>
    <message>
        <source>unisce SELECT con un numero diverso di colonne (%1 e %2)</source>
        <translation>joins SELECTs with a different number of columns (%1 and %2)</translation>
    </message>
    <message>
        <source>usa %1, che non è un campo delle sue tabelle: Access lo chiederebbe come parametro</source>
        <translation>uses %1, which is not a field of its tables: Access would ask for it as a parameter</translation>
    </message>
    <message>
        <source>usa %1, un nome di campo che più di una delle sue tabelle ha</source>
        <translation>uses %1, a field name that more than one of its tables has</translation>
    </message>
    <message>
        <source>non si può eseguire (%1)</source>
        <translation>cannot be run (%1)</translation>
    </message>
    <message>
        <source>chiede più dei %1 MB di memoria che il programma le concede</source>
        <translation>asks for more than the %1 MB of memory the program allows it</translation>
    </message>
    <message>
        <source>la tabella &quot;%1&quot; ha una colonna dal nome non valido</source>
        <translation>the table &quot;%1&quot; has a column with an invalid name</translation>
    </message>
    <message>
        <source>non esiste</source>
        <translation>does not exist</translation>
    </message>
    <message>
        <source>la query &quot;%1&quot; %2</source>
        <translation>the query &quot;%1&quot; %2</translation>
    </message>
    <message>
        <source>il file Access è danneggiato: %1</source>
        <translation>the Access file is damaged: %1</translation>
    </message>
    <message>
        <source>continua dopo la fine</source>
        <translation>goes on after its end</translation>
    </message>
    <message>
        <source>non comincia come una risposta del lettore</source>
        <translation>does not start as a reply of the reader</translation>
    </message>
    <message>
        <source>ha un valore di tipo sconosciuto</source>
        <translation>has a value of an unknown type</translation>
    </message>
    <message>
        <source>ha coordinate che non sono una latitudine tra -90 e 90 e una longitudine tra -180 e 180</source>
        <translation>has coordinates that are not a latitude between -90 and 90 and a longitude between -180 and 180</translation>
    </message>
    <message>
        <source>dice di avere %1 righe, ma ne ha %2</source>
        <translation>says it has %1 rows, but has %2</translation>
    </message>
    <message>
        <source>ha un messaggio di lunghezza non valida</source>
        <translation>has a message of invalid length</translation>
    </message>
    <message>
        <source>ha un messaggio che il programma non sa leggere</source>
        <translation>has a message the program cannot read</translation>
    </message>
    <message>
        <source>ha un elemento sconosciuto</source>
        <translation>has an unknown element</translation>
    </message>
    <message>
        <source>si interrompe a metà</source>
        <translation>breaks off halfway</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>il valore non è un numero</source>
        <translation>the value is not a number</translation>
    </message>
    <message>
        <source>tipi non compatibili</source>
        <translation>the types do not match</translation>
    </message>
    <message>
        <source>divisione per zero</source>
        <translation>division by zero</translation>
    </message>
    <message>
        <source>lunghezza negativa</source>
        <translation>negative length</translation>
    </message>
    <message>
        <source>inizio minore di 1</source>
        <translation>start less than 1</translation>
    </message>
    <message>
        <source>%1 è fuori dell&apos;intervallo da %2 a %3 (overflow)</source>
        <translation>%1 is outside the range %2 to %3 (overflow)</translation>
    </message>
    <message>
        <source>modello con una [ non chiusa</source>
        <translation>the pattern has a [ that is not closed</translation>
    </message>
    <message>
        <source>il risultato è troppo grande (overflow)</source>
        <translation>the result is too large (overflow)</translation>
    </message>
    <message>
        <source>testo vuoto</source>
        <translation>empty text</translation>
    </message>
    <message>
        <source>codice fuori dell&apos;intervallo da %1 a %2</source>
        <translation>code outside the range %1 to %2</translation>
    </message>
    <message>
        <source>%1 è fuori dell&apos;intervallo di Currency (overflow)</source>
        <translation>%1 is outside the range of Currency (overflow)</translation>
    </message>
    <message>
        <source>numero di decimali negativo</source>
        <translation>negative number of decimals</translation>
    </message>
    <message>
        <source>%1 è fuori dell&apos;intervallo di Single (overflow)</source>
        <translation>%1 is outside the range of Single (overflow)</translation>
    </message>
    <message>
        <source>il valore non è un numero positivo</source>
        <translation>the value is not a positive number</translation>
    </message>
</context>
<context>
    <name>app</name>
    <message>
        <source>uso: norvanta [FILE]
     norvanta --help | --version
</source>
        <translation>usage: norvanta [FILE]
       norvanta --help | --version
</translation>
    </message>
    <message>
        <source>opzione sconosciuta %1 (norvanta --help elenca le opzioni).</source>
        <translation>unknown option %1 (norvanta --help lists the options).</translation>
    </message>
    <message>
        <source>%1 vuole un valore (%1 VALORE).</source>
        <translation>%1 needs a value (%1 VALUE).</translation>
    </message>
    <message>
        <source>più di un file (%1): se ne apre uno alla volta.</source>
        <translation>more than one file (%1): give one at a time.</translation>
    </message>
    <message>
        <source>Mostra i luoghi di FILE (zone, regioni, province e città) in una finestra con una mappa e quattro elenchi.
Senza FILE legge Norvanta.mdb nella cartella corrente. FILE è un database di Norvanta (fatto con
norvanta-mkdb) o un file Access (.mdb, .accdb) con la query qryPrgmTutte: che cosa sia lo dice il suo
contenuto, non il suo nome.

La mappa è il disegno, i confini o l&apos;immagine accanto a FILE, con il suo nome: per Luoghi.mdb,
Luoghi.svg, Luoghi.geojson, Luoghi.shp o Luoghi.png; se non c&apos;è, Norvanta.svg, Norvanta.geojson,
Norvanta.shp o Norvanta.png nella stessa cartella.

  --help     mostra questo aiuto
  --version  mostra la versione

Valgono anche le opzioni di Qt, come -platform NOME e -style NOME.

I testi sono in italiano o in inglese, come chiede il desktop: la prima delle variabili LC_ALL,
LC_MESSAGES e LANG che abbia un valore, e LANGUAGE (per esempio LANGUAGE=en o LANG=it_IT.UTF-8).

Uscita: 0 finestra chiusa, 1 FILE non si può leggere, 2 uso sbagliato.
</source>
        <translation>Shows the places of FILE (zones, regions, provinces and cities) in a window with a map and four lists.
Without FILE it reads Norvanta.mdb in the current folder. FILE is a Norvanta database (made with
norvanta-mkdb) or an Access file (.mdb, .accdb) with the query qryPrgmTutte: its content tells which,
not its name.

The map is the drawing, the boundaries or the picture beside FILE, with its name: for Luoghi.mdb,
Luoghi.svg, Luoghi.geojson, Luoghi.shp or Luoghi.png; where there is none, Norvanta.svg, Norvanta.geojson,
Norvanta.shp or Norvanta.png in the same folder.

  --help     shows this help
  --version  shows the version

Qt&apos;s own options, such as -platform NAME and -style NAME, may be given too.

The texts are in Italian or in English, as the desktop asks: the first of the variables LC_ALL,
LC_MESSAGES and LANG that has a value, and LANGUAGE (for example LANGUAGE=en or LANG=it_IT.UTF-8).

Exit status: 0 window closed, 1 FILE cannot be read, 2 wrong usage.
</translation>
    </message>
    <message>
        <source>%1 non è un file: il programma apre solo file di questo computer; scaricalo, poi aprilo.</source>
        <translation>%1 is not a file: the program opens only files of this computer; download it, then open it.</translation>
    </message>
    <message>
        <source>%1 è un file di un altro computer: il programma apre solo file di questo computer; copialo qui, poi aprilo.</source>
        <translation>%1 is a file of another computer: the program opens only files of this computer; copy it here, then open it.</translation>
    </message>
</context>
<context>
    <name>data</name>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>la lettura si è interrotta per un errore inatteso (%1)</source>
        <translation>the reading stopped on an unexpected error (%1)</translation>
    </message>
    <message>
        <source>la lettura si è interrotta per un errore inatteso</source>
        <translation>the reading stopped on an unexpected error</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>dà un nome di %1 byte, più dei %2 che il programma legge</source>
        <translation>gives a name of %1 bytes, more than the %2 the program reads</translation>
    </message>
    <message>
        <source>dà luoghi per più di %1, più di quanto un file di %2 possa contenerne: il file è forse danneggiato</source>
        <translation>gives more than %1 of places, more than a file of %2 can hold: the file may be damaged</translation>
    </message>
    <message>
        <source>la memoria non basta per leggerne i luoghi; chiudi altri programmi e riprova</source>
        <translation>there is not enough memory to read its places; close other programs and try again</translation>
    </message>
    <message>
        <source>una coordinata che non è un numero (&quot;%1&quot;)</source>
        <translation>a coordinate that is not a number (&quot;%1&quot;)</translation>
    </message>
    <message>
        <source>coordinate che non sono una latitudine tra -90 e 90 e una longitudine tra -180 e 180</source>
        <translation>coordinates that are not a latitude between -90 and 90 and a longitude between -180 and 180</translation>
    </message>
</context>
<context>
    <name>geo</name>
    <message>
        <source>non si può leggere (%1)</source>
        <translation>cannot be read (%1)</translation>
    </message>
    <message>
        <source>non è un file ordinario</source>
        <translation>is not an ordinary file</translation>
    </message>
    <message>
        <source>occupa %1 MB, più dei %2 che il programma legge</source>
        <translation>takes %1 MB, more than the %2 the program reads</translation>
    </message>
    <message>
        <source>non è un file di confini (.geojson o .shp)</source>
        <translation>is not a boundary file (.geojson or .shp)</translation>
    </message>
    <message>
        <source>non ha accanto il suo .dbf, con i nomi delle forme</source>
        <translation>has no .dbf beside it, with the names of the shapes</translation>
    </message>
    <message>
        <source>ha una coordinata che non è un numero finito</source>
        <translation>has a coordinate that is not a finite number</translation>
    </message>
    <message>
        <source>ha più di %1 vertici, più di quanti il programma ne legga</source>
        <translation>has more than %1 vertices, more than the program reads</translation>
    </message>
    <message>
        <source>non contiene nessun poligono</source>
        <translation>contains no polygon</translation>
    </message>
    <message>
        <source>ha latitudini oltre i 90 gradi</source>
        <translation>has latitudes beyond 90 degrees</translation>
    </message>
    <message>
        <source>ha una posizione con meno di due coordinate</source>
        <translation>has a position with fewer than two coordinates</translation>
    </message>
    <message>
        <source>non è una FeatureCollection né una Feature di GeoJSON</source>
        <translation>is neither a GeoJSON FeatureCollection nor a Feature</translation>
    </message>
    <message>
        <source>non è un GeoJSON valido (%1)</source>
        <translation>is not valid GeoJSON (%1)</translation>
    </message>
    <message>
        <source>ha la forma %1 danneggiata</source>
        <translation>has its shape %1 damaged</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>non si può aprire come Shapefile, con il suo .shx accanto</source>
        <translation>cannot be opened as a Shapefile, with its .shx beside it</translation>
    </message>
    <message>
        <source>non ha accanto il suo .dbf leggibile, con i nomi delle forme</source>
        <translation>has no readable .dbf beside it, with the names of the shapes</translation>
    </message>
    <message>
        <source>non contiene poligoni ma forme di tipo %1</source>
        <translation>contains no polygons but shapes of type %1</translation>
    </message>
</context>
<context>
    <name>mkdb</name>
    <message>
        <source>--query vuole il nome di una query (--query NOME).</source>
        <translation>--query needs the name of a query (--query NAME).</translation>
    </message>
    <message>
        <source>opzione sconosciuta %1 (norvanta-mkdb --help elenca le opzioni).</source>
        <translation>unknown option %1 (norvanta-mkdb --help lists the options).</translation>
    </message>
    <message>
        <source>--force non vale con --dump, che non scrive file: toglilo.</source>
        <translation>--force does not go with --dump, which writes no file: leave it out.</translation>
    </message>
    <message>
        <source>--dump vuole un file, il database da leggere.</source>
        <translation>--dump needs one file, the database to read.</translation>
    </message>
    <message>
        <source>servono due file, i luoghi da leggere e il database da scrivere.</source>
        <translation>two files are needed, the places to read and the database to write.</translation>
    </message>
    <message>
        <source>uscita standard</source>
        <translation>standard output</translation>
    </message>
    <message>
        <source>%1: è chiusa, e i luoghi non hanno dove andare.</source>
        <translation>%1: it is closed, and the places have nowhere to go.</translation>
    </message>
    <message>
        <source>%1 e %2 sono lo stesso file: il database non può prendere il posto dei luoghi da cui è fatto; dagli un altro nome.</source>
        <translation>%1 and %2 are the same file: the database cannot take the place of the places it is made from; give it another name.</translation>
    </message>
    <message>
        <source>%1 è un file CSV, che non ha query: --query vale per un database; toglilo.</source>
        <translation>%1 is a CSV file, which has no queries: --query is for a database; leave it out.</translation>
    </message>
    <message>
        <source>tolto %1, lasciato da una scrittura interrotta.</source>
        <translation>removed %1, left by an interrupted write.</translation>
    </message>
    <message>
        <source>la memoria non basta per finire il lavoro; chiudi altri programmi e riprova.</source>
        <translation>there is not enough memory to finish the work; close other programs and try again.</translation>
    </message>
    <message>
        <source>il lettore CSV non si avvia</source>
        <translation>the CSV reader does not start</translation>
    </message>
    <message>
        <source>la riga contiene un carattere NUL; salva il file come CSV UTF-8</source>
        <translation>the line holds a NUL character; save the file as UTF-8 CSV</translation>
    </message>
    <message>
        <source>virgolette fuori posto; un campo con virgolette va scritto tutto tra virgolette, raddoppiando quelle al suo interno</source>
        <translation>a quote out of place; a field with quotes goes wholly between quotes, the quotes inside it doubled</translation>
    </message>
    <message>
        <source>virgolette non chiuse; chiudi il campo che comincia in questa riga</source>
        <translation>a quote never closed; close the field that starts on this line</translation>
    </message>
    <message>
        <source>la riga ha un nome di %1 byte, più dei %2 che il programma legge</source>
        <translation>the line has a name of %1 bytes, more than the %2 the program reads</translation>
    </message>
    <message>
        <source>il luogo che comincia qui supera i %1 byte, più di quanto quattro nomi possano occupare: forse una virgoletta non è chiusa</source>
        <translation>the place that starts here goes past %1 bytes, more than four names can take: perhaps a quote is never closed</translation>
    </message>
    <message>
        <source>la memoria non basta per leggere la riga</source>
        <translation>there is not enough memory to read the line</translation>
    </message>
    <message>
        <source>errore del lettore CSV (%1)</source>
        <translation>CSV reader error (%1)</translation>
    </message>
    <message>
        <source>il file non si può leggere (%1)</source>
        <translation>the file cannot be read (%1)</translation>
    </message>
    <message>
        <source>%1:%2: %3.</source>
        <translation>%1:%2: %3.</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>il file non esiste; controlla il nome e la cartella</source>
        <translation>the file does not exist; check the name and the folder</translation>
    </message>
    <message>
        <source>è una cartella, non un file; indica il file CSV dei luoghi</source>
        <translation>it is a folder, not a file; give the CSV file of the places</translation>
    </message>
    <message>
        <source>%1: i luoghi non si possono scrivere.</source>
        <translation>%1: the places cannot be written.</translation>
    </message>
    <message>
        <source>%1: i luoghi non si possono scrivere (%2).</source>
        <translation>%1: the places cannot be written (%2).</translation>
    </message>
    <message>
        <source>%1: il file esiste già; per sostituirlo usa --force.</source>
        <translation>%1: the file exists already; to replace it, add --force.</translation>
    </message>
    <message>
        <source>%1: il file non si può scrivere (%2); controlla di poter scrivere nella sua cartella.</source>
        <translation>%1: the file cannot be written (%2); check that you may write in its folder.</translation>
    </message>
    <message>
        <source>%1: non si può creare un file nella cartella %2 (%3); controlla di potervi scrivere.</source>
        <translation>%1: no file can be made in the folder %2 (%3); check that you may write there.</translation>
    </message>
    <message>
        <source>%1: la memoria non basta per scrivere il database; chiudi altri programmi e riprova.</source>
        <translation>%1: there is not enough memory to write the database; close other programs and try again.</translation>
    </message>
    <message>
        <source>%1: errore di scrittura (%2); controlla lo spazio libero sul disco e riprova.</source>
        <translation>%1: write error (%2); check the free space on the disk and try again.</translation>
    </message>
    <message>
        <source>%1 luoghi</source>
        <translation>%1 places</translation>
    </message>
    <message>
        <source>--encoding conosce utf-8 e windows-1252, non %1.</source>
        <translation>--encoding knows utf-8 and windows-1252, not %1.</translation>
    </message>
    <message>
        <source>--encoding vuole il nome di una codifica, utf-8 o windows-1252.</source>
        <translation>--encoding needs the name of an encoding, utf-8 or windows-1252.</translation>
    </message>
    <message>
        <source>--encoding non vale con --dump, che legge un database: toglilo.</source>
        <translation>--encoding does not go with --dump, which reads a database: leave it out.</translation>
    </message>
    <message>
        <source>%1 è un database, non un file CSV: --encoding vale per un file CSV; toglilo.</source>
        <translation>%1 is a database, not a CSV file: --encoding is for a CSV file; leave it out.</translation>
    </message>
    <message>
        <source>la riga ha 1 campo invece di %1</source>
        <translation>the line has 1 field instead of %1</translation>
    </message>
    <message>
        <source>la riga ha %1 campi invece di %2</source>
        <translation>the line has %1 fields instead of %2</translation>
    </message>
    <message>
        <source>la riga non è testo UTF-8: salva il file come CSV in UTF-8 (in Excel, «CSV UTF-8»), o, se Windows l&apos;ha salvato in windows-1252, leggilo con --encoding windows-1252</source>
        <translation>the line is not UTF-8 text: save the file as CSV in UTF-8 (in Excel, “CSV UTF-8”), or, if Windows saved it in windows-1252, read it with --encoding windows-1252</translation>
    </message>
    <message>
        <source>la riga è già testo UTF-8: il file si legge senza --encoding windows-1252</source>
        <translation>the line is UTF-8 text already: the file is read without --encoding windows-1252</translation>
    </message>
    <message>
        <source>la prima riga non è l&apos;intestazione delle colonne: scrivi in cima al file la riga %1 (o %2)</source>
        <translation>the first line is not the columns&apos; header: write the line %1 (or %2) at the top of the file</translation>
    </message>
    <message>
        <source>è %1, non un CSV in UTF-8: aprilo nel foglio di calcolo e salvalo come CSV UTF-8</source>
        <translation>it is %1, not a CSV file in UTF-8: open it in the spreadsheet and save it as UTF-8 CSV</translation>
    </message>
    <message>
        <source>la riga contiene il byte %1, che in windows-1252 non è un carattere: il file non è in windows-1252</source>
        <translation>the line holds the byte %1, which is no character in windows-1252: the file is not in windows-1252</translation>
    </message>
    <message>
        <source>uso: norvanta-mkdb [--force] [--query NOME | --encoding CODIFICA] LUOGHI Norvanta.mdb
     norvanta-mkdb --dump [--query NOME] Norvanta.mdb
     norvanta-mkdb --check-map [--query NOME] Norvanta.mdb MAPPA
</source>
        <translation>usage: norvanta-mkdb [--force] [--query NAME | --encoding ENCODING] PLACES Norvanta.mdb
       norvanta-mkdb --dump [--query NAME] Norvanta.mdb
       norvanta-mkdb --check-map [--query NAME] Norvanta.mdb MAP
</translation>
    </message>
    <message>
        <source>Crea il database dei luoghi (Norvanta.mdb) da LUOGHI: un file CSV, o un database che il programma legge,
come un file Access (.mdb, .accdb) con la query qryPrgmTutte. Con --dump, scrive invece i luoghi di un
Norvanta.mdb, di Norvanta o di Access, come CSV sull&apos;uscita standard.

Il file CSV è in UTF-8 e ha quattro colonne: zona, regione, provincia, città; un luogo per riga, quanti
se ne vuole. La prima riga è l&apos;intestazione zona,regione,provincia,citta (o zone,region,province,city,
in maiuscole o minuscole); i campi sono separati da virgole, o da punti e virgola se lo sono quelli
dell&apos;intestazione. I campi che contengono il separatore o virgolette vanno tra virgolette
(&quot;Sant&apos;Elmo, alta&quot;). Che LUOGHI sia un CSV o un database lo dice il suo contenuto, non il suo nome.

  --force              sostituisce Norvanta.mdb se esiste già (senza, il file esistente resta com&apos;è)
  --query NOME         legge la query NOME del database invece di qryPrgmTutte (le colonne da 1 a 4
                       sono zona, regione, provincia, città)
  --encoding CODIFICA  la codifica del file CSV: utf-8 (senza l&apos;opzione) o windows-1252, quella in cui
                       Excel e il Blocco note salvano su Windows
  --dump               scrive i luoghi come CSV: nell&apos;ordine della query, un valore NULL come campo vuoto
  --check-map          dice quali forme della MAPPA (un file di confini o un disegno SVG) non sono luoghi
                       del database e quali zone, regioni e province non hanno una forma
  --help               mostra questo aiuto

I testi sono in italiano o in inglese, come chiede il desktop (LC_ALL, LC_MESSAGES, LANG, LANGUAGE).

Uscita: 0 fatto, 1 errore nei dati o nei file, 2 uso sbagliato.
</source>
        <translation>Makes the places database (Norvanta.mdb) from PLACES: a CSV file, or a database the program reads,
such as an Access file (.mdb, .accdb) with the query qryPrgmTutte. With --dump, it writes the places of a
Norvanta.mdb instead, Norvanta&apos;s or Access&apos;s, as CSV on standard output.

The CSV file is in UTF-8 and has four columns: zone, region, province, city; one place a line, as many
as you like. The first line is the header zona,regione,provincia,citta (or zone,region,province,city,
in upper or lower case); the fields are separated by commas, or by semicolons where those of the
header are. Fields that hold the separator or quotes go between quotes (&quot;Sant&apos;Elmo, alta&quot;).
Whether PLACES is a CSV file or a database is told by its content, not by its name.

  --force              replaces Norvanta.mdb if it exists already (without it, the existing file stays as it is)
  --query NAME         reads the query NAME of the database instead of qryPrgmTutte (columns 1 to 4
                       are zone, region, province, city)
  --encoding ENCODING  the encoding of the CSV file: utf-8 (without the option) or windows-1252, the one in
                       which Excel and Notepad save on Windows
  --dump               writes the places as CSV: in the query&apos;s order, a NULL value as an empty field
  --check-map          says which shapes of MAP (a boundary file or an SVG drawing) are not places of
                       the database and which zones, regions and provinces have no shape
  --help               shows this help

The texts are in Italian or in English, as the desktop asks (LC_ALL, LC_MESSAGES, LANG, LANGUAGE).

Exit status: 0 done, 1 error in the data or the files, 2 wrong usage.
</translation>
    </message>
    <message>
        <source>--check-map non scrive file: non vale con --dump né --force.</source>
        <translation>--check-map writes no file: it does not go with --dump or --force.</translation>
    </message>
    <message>
        <source>--check-map vuole due file, il database e la mappa.</source>
        <translation>--check-map needs two files, the database and the map.</translation>
    </message>
    <message>
        <source>%1: un database non si scrive in un file %2; per scrivere come CSV i luoghi di un database: norvanta-mkdb --dump %3 &gt; %1.</source>
        <translation>%1: a database is not written into a %2 file; to write the places of a database as CSV: norvanta-mkdb --dump %3 &gt; %1.</translation>
    </message>
    <message>
        <source>(senza nome)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>%1: 1 forma.</source>
        <translation>%1: 1 shape.</translation>
    </message>
    <message>
        <source>%1: %2 forme.</source>
        <translation>%1: %2 shapes.</translation>
    </message>
    <message>
        <source>%1: 1 forma, nominata dalla proprietà &quot;%2&quot;.</source>
        <translation>%1: 1 shape, named by the property &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1: %2 forme, nominate dalla proprietà &quot;%3&quot;.</source>
        <translation>%1: %2 shapes, named by the property &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Forme che non sono luoghi: %1</source>
        <translation>Shapes that are not places: %1</translation>
    </message>
    <message>
        <source>Zone, regioni e province senza forma: %1</source>
        <translation>Zones, regions and provinces without a shape: %1</translation>
    </message>
    <message>
        <source>la mappa non si può leggere (%1)</source>
        <translation>the map cannot be read (%1)</translation>
    </message>
    <message>
        <source>la riga ha come coordinate &quot;%1&quot; e &quot;%2&quot;: servono una latitudine tra -90 e 90 e una longitudine tra -180 e 180, in gradi con il punto come separatore decimale (45.4642), o due campi vuoti</source>
        <translation>the line has &quot;%1&quot; and &quot;%2&quot; as coordinates: it needs a latitude between -90 and 90 and a longitude between -180 and 180, in degrees with the point as decimal separator (45.4642), or two empty fields</translation>
    </message>
    <message>
        <source>%1: non è un database di Norvanta né un file Access, e --force sostituisce solo un database: il file resta com&apos;è; scegli un altro nome per il database.</source>
        <translation>%1: it is neither a Norvanta database nor an Access file, and --force replaces only a database: the file stays as it is; choose another name for the database.</translation>
    </message>
    <message>
        <source>la mappa non è un disegno SVG né un file di confini (.geojson, .shp), di cui si confrontano i nomi delle forme</source>
        <translation>the map is neither an SVG drawing nor a boundary file (.geojson, .shp), whose shapes&apos; names are compared</translation>
    </message>
</context>
<context>
    <name>qt</name>
    <message>
        <source>Zona</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Regione</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Provincia</source>
        <translation>Province</translation>
    </message>
    <message>
        <source>Città</source>
        <translation>City</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Tasto: %1</source>
        <translation>Key: %1</translation>
    </message>
    <message>
        <source>Mappa</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Trova</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Trova successivo</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>La mappa dei luoghi, dal disegno %1</source>
        <translation>The map of the places, from the drawing %1</translation>
    </message>
    <message>
        <source>La mappa dei luoghi, dall&apos;immagine %1</source>
        <translation>The map of the places, from the picture %1</translation>
    </message>
    <message>
        <source>Nessuna mappa

Per vederne una, mettere %1</source>
        <translation>No map

To see one, put %1</translation>
    </message>
    <message>
        <source>Nessuna mappa: per vederne una, mettere %1</source>
        <translation>No map: to see one, put %1</translation>
    </message>
    <message>
        <source>Nessuna mappa: la mappa %1 non si può leggere</source>
        <translation>No map: the map %1 cannot be read</translation>
    </message>
    <message>
        <source>%1: la mappa non si può leggere (%2); salvala di nuovo come disegno SVG o immagine PNG.</source>
        <translation>%1: the map cannot be read (%2); save it again as an SVG drawing or a PNG picture.</translation>
    </message>
    <message>
        <source>Cerca un luogo (Ctrl+K)</source>
        <translation>Find a place (Ctrl+K)</translation>
    </message>
    <message>
        <source>Cerca</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Risultati</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>1 risultato</source>
        <translation>1 result</translation>
    </message>
    <message>
        <source>%1 risultati</source>
        <translation>%1 results</translation>
    </message>
    <message>
        <source>il disegno SVG non è valido alla riga %1, colonna %2</source>
        <translation>the SVG drawing is not valid at line %1, column %2</translation>
    </message>
    <message>
        <source>il disegno ripete i suoi elementi con &lt;use&gt; più di %1 volte</source>
        <translation>the drawing repeats its elements with &lt;use&gt; more than %1 times</translation>
    </message>
    <message>
        <source>il disegno SVG non si può disegnare</source>
        <translation>the SVG drawing cannot be drawn</translation>
    </message>
    <message>
        <source>il disegno SVG non ha dimensioni; dagli una larghezza e un&apos;altezza</source>
        <translation>the SVG drawing has no size; give it a width and a height</translation>
    </message>
    <message>
        <source>la mappa non è un file; metti al suo posto un disegno SVG o un&apos;immagine PNG</source>
        <translation>the map is not a file; put an SVG drawing or a PNG picture in its place</translation>
    </message>
    <message>
        <source>la mappa è più grande di %1 MB; salvala più piccola</source>
        <translation>the map is larger than %1 MB; save it smaller</translation>
    </message>
    <message>
        <source>la mappa non si può leggere (%1)</source>
        <translation>the map cannot be read (%1)</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>un disegno SVG compresso, o dentro un altro documento, non si legge</source>
        <translation>a compressed SVG drawing, or one inside another document, is not read</translation>
    </message>
    <message>
        <source>il disegno %1, i confini %2 o %3 o l&apos;immagine %4 accanto a %5</source>
        <translation>the drawing %1, the boundaries %2 or %3 or the picture %4 beside %5</translation>
    </message>
    <message>
        <source>%1: la mappa non si può leggere (%2).</source>
        <translation>%1: the map cannot be read (%2).</translation>
    </message>
    <message>
        <source>Caricamento in corso…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>La mappa dei luoghi, dai confini %1</source>
        <translation>The map of the places, from the boundaries %1</translation>
    </message>
    <message>
        <source>La mappa dei luoghi, dalle loro coordinate</source>
        <translation>The map of the places, from their coordinates</translation>
    </message>
</context>
<context>
    <name>storage</name>
    <message>
        <source>le ultime modifiche del database sono in %1-wal, che si legge solo creando %1-shm, e il programma non scrive nulla; aprire e chiudere il database una volta con sqlite3 lo rimette in ordine</source>
        <translation>the database&apos;s latest changes are in %1-wal, which can only be read by making %1-shm, and the program writes nothing; opening and closing the database once with sqlite3 puts it in order</translation>
    </message>
    <message>
        <source>il file non si può aprire: la memoria non basta; chiudi altri programmi e riprova</source>
        <translation>the file cannot be opened: there is not enough memory; close other programs and try again</translation>
    </message>
    <message>
        <source>il database ha una modifica interrotta, da annullare con %1-journal, e il programma non scrive nulla; aprire e chiudere il database una volta con sqlite3 lo rimette in ordine</source>
        <translation>the database has an interrupted change, to be undone with %1-journal, and the program writes nothing; opening and closing the database once with sqlite3 puts it in order</translation>
    </message>
    <message>
        <source>la lettura è stata interrotta dopo %1 secondi di calcolo: la query non arriva alla fine; rendila più semplice</source>
        <translation>the reading was stopped after %1 seconds of computing: the query does not come to its end; make it simpler</translation>
    </message>
    <message>
        <source>la query produce un valore più lungo di %1 byte</source>
        <translation>the query gives a value longer than %1 bytes</translation>
    </message>
    <message>
        <source>una vista usa una funzione o una tabella virtuale che il programma non permette (%1)</source>
        <translation>a view uses a function or a virtual table that the program does not allow (%1)</translation>
    </message>
    <message>
        <source>errore di lettura (%1)</source>
        <translation>read error (%1)</translation>
    </message>
    <message>
        <source>il database ha %1 oggetti (tabelle, viste, indici, trigger), più dei %2 che il programma legge</source>
        <translation>the database has %1 objects (tables, views, indexes, triggers), more than the %2 the program reads</translation>
    </message>
    <message>
        <source>le definizioni di tabelle e viste del database occupano %1 byte, più dei %2 che il programma legge</source>
        <translation>the database&apos;s definitions of tables and views take %1 bytes, more than the %2 the program reads</translation>
    </message>
    <message>
        <source>la query &quot;%1&quot; non esiste</source>
        <translation>the query &quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>la query &quot;%1&quot; %2</source>
        <translation>the query &quot;%1&quot; %2</translation>
    </message>
    <message>
        <source>il file non si può aprire (%1); controlla di poterlo leggere</source>
        <translation>the file cannot be opened (%1); check that you may read it</translation>
    </message>
    <message>
        <source>il file non esiste nella cartella %1; controlla il nome e la cartella</source>
        <translation>the file does not exist in the folder %1; check the name and the folder</translation>
    </message>
    <message>
        <source>è una cartella, non un file; indica il database che contiene</source>
        <translation>it is a folder, not a file; give the database in it</translation>
    </message>
    <message>
        <source>non è un file ordinario; indica il file del database</source>
        <translation>it is not an ordinary file; give the database file</translation>
    </message>
    <message>
        <source>il file è vuoto; rifai il database con norvanta-mkdb</source>
        <translation>the file is empty; make the database again with norvanta-mkdb</translation>
    </message>
    <message>
        <source>non è né un database di Norvanta né un database Access; indica un database fatto con norvanta-mkdb o un file Access</source>
        <translation>it is neither a Norvanta database nor an Access database; give a database made with norvanta-mkdb or an Access file</translation>
    </message>
    <message>
        <source>accanto al database c&apos;è %1, che non è un file ordinario; spostalo altrove</source>
        <translation>beside the database there is %1, which is not an ordinary file; move it elsewhere</translation>
    </message>
    <message>
        <source>non è un database valido; rifallo con norvanta-mkdb dal file dei luoghi</source>
        <translation>it is not a valid database; make it again with norvanta-mkdb from the file of the places</translation>
    </message>
    <message>
        <source>il database è danneggiato (%1); rifallo con norvanta-mkdb dal file dei luoghi</source>
        <translation>the database is damaged (%1); make it again with norvanta-mkdb from the file of the places</translation>
    </message>
    <message>
        <source>la lettura chiede a SQLite più dei %1 MB di memoria che il programma gli concede; rendi la query più semplice</source>
        <translation>the reading asks SQLite for more than the %1 MB of memory the program grants it; make the query simpler</translation>
    </message>
    <message>
        <source>il database è bloccato da un altro programma che lo sta scrivendo; riprova quando ha finito</source>
        <translation>the database is locked by another program that is writing it; try again once it is done</translation>
    </message>
    <message>
        <source>il database non ha uno schema leggibile; rifallo con norvanta-mkdb dal file dei luoghi</source>
        <translation>the database has no readable schema; make it again with norvanta-mkdb from the file of the places</translation>
    </message>
    <message>
        <source>la query &quot;%1&quot; ha meno di 5 colonne; dopo la prima vuole zona, regione, provincia e città</source>
        <translation>the query &quot;%1&quot; has fewer than 5 columns; after the first it needs zone, region, province and city</translation>
    </message>
    <message>
        <source>un file compresso (zip), come un foglio di calcolo .xlsx o .ods</source>
        <translation>a compressed (zip) file, such as an .xlsx or .ods spreadsheet</translation>
    </message>
    <message>
        <source>testo in UTF-16</source>
        <translation>text in UTF-16</translation>
    </message>
    <message>
        <source>un documento di Office nel formato binario, come un foglio .xls</source>
        <translation>an Office document in the binary format, such as an .xls sheet</translation>
    </message>
    <message>
        <source>norvanta-mkdb %1 %2, poi apri %2</source>
        <translation>norvanta-mkdb %1 %2, then open %2</translation>
    </message>
    <message>
        <source>è %1, non un database: salvalo come CSV UTF-8 dal foglio di calcolo e fanne un database con %2</source>
        <translation>it is %1, not a database: save it as UTF-8 CSV from the spreadsheet and make a database of it with %2</translation>
    </message>
    <message>
        <source>è un file di testo, non un database: se è un CSV di luoghi, fanne un database con %1</source>
        <translation>it is a text file, not a database: if it is a CSV file of places, make a database of it with %1</translation>
    </message>
    <message>
        <source>la query &quot;%1&quot; dà al luogo %2 %3</source>
        <translation>the query &quot;%1&quot; gives place %2 %3</translation>
    </message>
</context>
<context>
    <name>ui</name>
    <message>
        <source>Immetti la zona da trovare</source>
        <translation>Enter the zone to find</translation>
    </message>
    <message>
        <source>Trova una zona</source>
        <translation>Find a zone</translation>
    </message>
    <message>
        <source>Questa zona non esiste.</source>
        <translation>This zone does not exist.</translation>
    </message>
    <message>
        <source>Zona non trovata</source>
        <translation>Zone not found</translation>
    </message>
    <message>
        <source>Non ci sono altre zone così.</source>
        <translation>There are no more zones like that.</translation>
    </message>
    <message>
        <source>Altra zona non trovata</source>
        <translation>No other zone found</translation>
    </message>
    <message>
        <source>%1 (zona)</source>
        <translation>%1 (zone)</translation>
    </message>
    <message>
        <source>La mappa dei luoghi: è evidenziata la zona %1</source>
        <translation>The map of the places: the zone %1 is highlighted</translation>
    </message>
    <message>
        <source>Immetti la regione da trovare</source>
        <translation>Enter the region to find</translation>
    </message>
    <message>
        <source>Trova una regione</source>
        <translation>Find a region</translation>
    </message>
    <message>
        <source>Questa regione non esiste.</source>
        <translation>This region does not exist.</translation>
    </message>
    <message>
        <source>Regione non trovata</source>
        <translation>Region not found</translation>
    </message>
    <message>
        <source>Non ci sono altre regioni così.</source>
        <translation>There are no more regions like that.</translation>
    </message>
    <message>
        <source>Altra regione non trovata</source>
        <translation>No other region found</translation>
    </message>
    <message>
        <source>%1 (regione)</source>
        <translation>%1 (region)</translation>
    </message>
    <message>
        <source>La mappa dei luoghi: è evidenziata la regione %1</source>
        <translation>The map of the places: the region %1 is highlighted</translation>
    </message>
    <message>
        <source>Immetti la provincia da trovare</source>
        <translation>Enter the province to find</translation>
    </message>
    <message>
        <source>Trova una provincia</source>
        <translation>Find a province</translation>
    </message>
    <message>
        <source>Questa provincia non esiste.</source>
        <translation>This province does not exist.</translation>
    </message>
    <message>
        <source>Provincia non trovata</source>
        <translation>Province not found</translation>
    </message>
    <message>
        <source>Non ci sono altre provincie così.</source>
        <translation>There are no more provinces like that.</translation>
    </message>
    <message>
        <source>Altra provincia non trovata</source>
        <translation>No other province found</translation>
    </message>
    <message>
        <source>%1 (provincia)</source>
        <translation>%1 (province)</translation>
    </message>
    <message>
        <source>La mappa dei luoghi: è evidenziata la provincia %1</source>
        <translation>The map of the places: the province %1 is highlighted</translation>
    </message>
    <message>
        <source>Immetti la città da trovare</source>
        <translation>Enter the city to find</translation>
    </message>
    <message>
        <source>Trova una città</source>
        <translation>Find a city</translation>
    </message>
    <message>
        <source>Questa città non esiste.</source>
        <translation>This city does not exist.</translation>
    </message>
    <message>
        <source>Città non trovata</source>
        <translation>City not found</translation>
    </message>
    <message>
        <source>Non ci sono altre città così.</source>
        <translation>There are no more cities like that.</translation>
    </message>
    <message>
        <source>Altra città non trovata</source>
        <translation>No other city found</translation>
    </message>
    <message>
        <source>%1 (città)</source>
        <translation>%1 (city)</translation>
    </message>
    <message>
        <source>La mappa dei luoghi: è evidenziata la città %1</source>
        <translation>The map of the places: the city %1 is highlighted</translation>
    </message>
    <message>
        <source>Nessun luogo trovato</source>
        <translation>No place found</translation>
    </message>
    <message>
        <source>Ricerca in preparazione…</source>
        <translation>Preparing the search…</translation>
    </message>
    <message>
        <source>nella zona %1</source>
        <translation>in the zone %1</translation>
    </message>
    <message>
        <source>nella regione %1</source>
        <translation>in the region %1</translation>
    </message>
    <message>
        <source>nella provincia %1</source>
        <translation>in the province %1</translation>
    </message>
    <message>
        <source>nella città %1</source>
        <translation>in the city %1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
</TS>
